// The breed and randomise prompts: Y carries the operation out, N drops it.
#include <allegro.h>

#include "modes.h"
#include "parent_frames.h"
#include "progress_painters.h"
#include "texts.h"

// Tested after Y in both prompts, so Y and N in one pass both act and both are taken.
static void TakeNo(App& app) {
    if (key[KEY_N]) {
        key[KEY_N] = 0;
        app.mode = TrayView;
    }
}

void ConfirmBreedHandler(App& app) {
    if (key[KEY_Y]) {
        key[KEY_Y] = 0;
        app.mode = TrayView;
        BreedDestinationTray(app);
    }
    TakeNo(app);
}

void ConfirmRandomiseHandler(App& app) {
    if (key[KEY_Y]) {
        key[KEY_Y] = 0;
        app.mode = TrayView;
        app.currentTray = app.destinationTray;
        app.trays[app.destinationTray].Randomise(ProgressBar());
        TrayRedraw(app);
    }
    TakeNo(app);
}

void ConfirmBreedOverlay(App& app) {
    DrawParentFrames(app.buffer, app.parent1Cell, app.parent2Cell, FlickeringParentColour);
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kBreedPrompt);
}

void ConfirmRandomiseOverlay(App& app) {
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack,
                  kRandomisePrompt);
}
