// The table of the five modes: the handler and the overlay that belong to each.
#include "modes.h"

struct ModeEntry {
    void (*handler)(App& app);
    void (*overlay)(App& app);
};

// In the order of the Mode values, which index it.
static const ModeEntry kModeTable[] = {
    {TrayViewHandler, TrayViewOverlay},
    {EnlargedHandler, EnlargedOverlay},
    {ZoomedHandler, ZoomedOverlay},
    {ConfirmBreedHandler, ConfirmBreedOverlay},
    {ConfirmRandomiseHandler, ConfirmRandomiseOverlay},
};
static_assert(sizeof kModeTable / sizeof kModeTable[0] == kModeCount,
              "every mode has one entry in the table");

void RunHandler(App& app) {
    kModeTable[app.mode].handler(app);
}

void RunOverlay(App& app) {
    kModeTable[app.mode].overlay(app);
}
