// The table of the six modes: the handler and the overlay that belong to each.
#include "shell/history_commands.h"
#include "shell/modes.h"

struct ModeEntry {
    Mode mode;
    void (*handler)(App& app);
    void (*overlay)(App& app);
    // The overlay draws something new in every frame, whatever the input does.
    bool overlayChangesByItself;
};

// Indexed by the mode.
constexpr ModeEntry kModeTable[] = {
    {TrayView, TrayViewHandler, TrayViewOverlay, false},
    {Enlarged, EnlargedHandler, EnlargedOverlay, false},
    {Zoomed, ZoomedHandler, ZoomedOverlay, false},
    // The parent frames flicker while the breed prompt is up.
    {ConfirmBreed, ConfirmBreedHandler, ConfirmBreedOverlay, true},
    {ConfirmRandomise, ConfirmRandomiseHandler, ConfirmRandomiseOverlay, false},
    {Pedigree, PedigreeHandler, PedigreeOverlay, false},
    // Parent 1's frames flicker while the mutation prompts are up, as in the breed prompt.
    {ConfirmMutate, ConfirmMutateHandler, ConfirmMutateOverlay, true},
    {ConfirmSweep, ConfirmSweepHandler, ConfirmSweepOverlay, true},
};

constexpr bool EveryModeAtItsIndex() {
    if (sizeof kModeTable / sizeof kModeTable[0] != kModeCount) return false;
    for (int m = 0; m < kModeCount; m++)
        if (kModeTable[m].mode != m) return false;
    return true;
}
static_assert(EveryModeAtItsIndex(), "the table holds every mode once, at the index of its value");

void RunHandler(App& app) {
    kModeTable[app.mode].handler(app);
}

void RunOverlay(App& app) {
    kModeTable[app.mode].overlay(app);
}

bool OverlayChangesByItself(Mode mode) {
    return kModeTable[mode].overlayChangesByItself;
}
