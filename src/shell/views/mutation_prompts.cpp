// The mutation and sweep prompts: Y makes the mutants, N drops them, [ and ] set the strength.
#include <allegro.h>

#include "shell/modes.h"
#include "shell/texts.h"
#include "shell/views/parent_frames.h"

// The strength keys are read before the answer, so a change made in the same pass as Y comes
// first.
void ConfirmMutateHandler(App& app) {
    MutationStrengthKeys(app);
    AnswerPrompt(app, MutateDestinationTray);
}

void ConfirmSweepHandler(App& app) {
    MutationStrengthKeys(app);
    AnswerPrompt(app, SweepDestinationTray);
}

void ConfirmMutateOverlay(App& app) {
    DrawParentFrames(app.buffer, app.parent1Cell, app.parent2Cell, MutationParentColour);
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kMutatePrompt,
                  app.destinationTray, app.mutationStrength);
}

// The prompt shows no strength, unlike the one for M: as the help table has it, a sweep gives row
// r strength r + 1, so row 0 gets 1.
void ConfirmSweepOverlay(App& app) {
    DrawParentFrames(app.buffer, app.parent1Cell, app.parent2Cell, MutationParentColour);
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kSweepPrompt,
                  app.destinationTray);
}
