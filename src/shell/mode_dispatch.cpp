// Which handler and which overlay belong to the current mode.
#include "history_commands.h"
#include "modes.h"

// Picks the function for app.mode when called, so if a handler changes the mode, a later
// RunOverlay call draws the new mode's overlay. Neither switch has a default: a mode without a
// case runs no handler and draws no overlay.
void RunHandler(App& app) {
    switch (app.mode) {
        case TrayView: TrayViewHandler(app); break;
        case Enlarged: EnlargedHandler(app); break;
        case Zoomed: ZoomedHandler(app); break;
        case ConfirmBreed: ConfirmBreedHandler(app); break;
        case ConfirmRandomise: ConfirmRandomiseHandler(app); break;
        case Pedigree: PedigreeHandler(app); break;
    }
}

void RunOverlay(App& app) {
    switch (app.mode) {
        case TrayView: TrayViewOverlay(app); break;
        case Enlarged: EnlargedOverlay(app); break;
        case Zoomed: ZoomedOverlay(app); break;
        case ConfirmBreed: ConfirmBreedOverlay(app); break;
        case ConfirmRandomise: ConfirmRandomiseOverlay(app); break;
        case Pedigree: PedigreeOverlay(app); break;
    }
}
