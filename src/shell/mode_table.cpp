// The table of the five modes: the handler and the overlay that belong to each.
#include "modes.h"

struct ModeEntry {
    void (*handler)(App& app);
    void (*overlay)(App& app);
    // The overlay draws something new in every frame, whatever the input does.
    bool overlayChangesByItself;
};

// In the order of the Mode values, which index it.
static const ModeEntry kModeTable[] = {
    {TrayViewHandler, TrayViewOverlay, false},
    {EnlargedHandler, EnlargedOverlay, false},
    {ZoomedHandler, ZoomedOverlay, false},
    // The parent frames flicker while the breed prompt is up.
    {ConfirmBreedHandler, ConfirmBreedOverlay, true},
    {ConfirmRandomiseHandler, ConfirmRandomiseOverlay, false},
};
static_assert(sizeof kModeTable / sizeof kModeTable[0] == kModeCount,
              "every mode has one entry in the table");

void RunHandler(App& app) {
    kModeTable[app.mode].handler(app);
}

void RunOverlay(App& app) {
    kModeTable[app.mode].overlay(app);
}

bool OverlayChangesByItself(Mode mode) {
    return kModeTable[mode].overlayChangesByItself;
}
