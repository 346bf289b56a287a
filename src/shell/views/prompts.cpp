// The breed and randomise prompts: Y carries the prompt's command out, N drops it.
#include <allegro.h>

#include "shell/modes.h"
#include "shell/texts.h"
#include "shell/views/parent_frames.h"

// Y before N, so Y and N in one pass both act and both are taken. The mode is back to the
// tray view before the command runs, so the command's own frame is the tray view's.
void AnswerPrompt(App& app, void (*command)(App& app)) {
    if (key[KEY_Y]) {
        key[KEY_Y] = 0;
        app.mode = TrayView;
        command(app);
    }
    if (key[KEY_N]) {
        key[KEY_N] = 0;
        app.mode = TrayView;
    }
}

void ConfirmBreedHandler(App& app) {
    AnswerPrompt(app, BreedDestinationTray);
}

void ConfirmRandomiseHandler(App& app) {
    AnswerPrompt(app, RefillDestinationTray);
}

void ConfirmBreedOverlay(App& app) {
    DrawParentFrames(app.buffer, app.parent1Cell, app.parent2Cell, FlickeringParentColour);
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kBreedPrompt);
}

void ConfirmRandomiseOverlay(App& app) {
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack,
                  kRandomisePrompt);
}
