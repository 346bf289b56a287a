// The table of the modes: the handler, the overlay and the keys that belong to each.
#include <string>
#include <utility>

#include "shell/modes.h"
#include "shell/views/help_keys.h"

struct ModeEntry {
    Mode mode;
    void (*handler)(App& app);
    void (*overlay)(App& app);
    // The overlay draws something new in every frame, whatever the input does.
    bool overlayChangesByItself;
    // The mode's view is a copy of trayImage, not a picture of its own.
    bool viewIsTray;
    // The view's keys for its help screen; null where H is not help.
    const HelpTable* keys;
};

// Indexed by the mode.
constexpr ModeEntry kModeTable[] = {
    {TrayView, TrayViewHandler, TrayViewOverlay, false, true, &kTrayViewKeys},
    {Enlarged, EnlargedHandler, EnlargedOverlay, false, false, &kEnlargedKeys},
    {Zoomed, ZoomedHandler, ZoomedOverlay, false, false, &kZoomedKeys},
    // The parent frames flicker while the breed prompt is up.
    {ConfirmBreed, ConfirmBreedHandler, ConfirmBreedOverlay, true, true, nullptr},
    {ConfirmRandomise, ConfirmRandomiseHandler, ConfirmRandomiseOverlay, false, true, nullptr},
    {Pedigree, PedigreeHandler, PedigreeOverlay, false, false, &kPedigreeKeys},
    // The help screen's picture lies over a view it leaves as it was.
    {Help, HelpHandler, HelpOverlay, false, false, nullptr},
    // Parent 1's frames flicker while the mutation prompts are up, as in the breed prompt.
    {ConfirmMutate, ConfirmMutateHandler, ConfirmMutateOverlay, true, true, nullptr},
    {ConfirmSweep, ConfirmSweepHandler, ConfirmSweepOverlay, true, true, nullptr},
    // The typed name's cursor blinks; every key is the name's, so H is no help there.
    {TypingName, NameEntryHandler, NameEntryOverlay, true, false, nullptr},
    {ConfirmReplace, ConfirmReplaceHandler, ConfirmReplaceOverlay, false, false, nullptr},
    {Album, AlbumHandler, AlbumOverlay, false, false, &kAlbumKeys},
    {ConfirmForget, ConfirmForgetHandler, ConfirmForgetOverlay, false, false, nullptr},
};

constexpr bool EveryModeAtItsIndex() {
    if (sizeof kModeTable / sizeof kModeTable[0] != kModeCount) return false;
    for (int m = 0; m < kModeCount; m++)
        if (kModeTable[m].mode != m) return false;
    return true;
}
static_assert(EveryModeAtItsIndex(), "the table holds every mode once, at the index of its value");

void RunHandler(App& app) {
    // Help comes first: the pass that opens it runs no command of the view.
    const ModeEntry& entry = kModeTable[app.mode];
    if (entry.keys && HelpKeyDown()) return EnterHelp(app, *entry.keys, entry.viewIsTray);
    // Every command that acts names itself in lastAction, changes the mode or starts a
    // paste, so the handler starts with none and is judged by what it left. Leaving the help
    // screen only looks: the message it was opened over stays.
    std::string lastAction = std::move(app.lastAction);
    app.lastAction.clear();
    const Mode mode = app.mode;
    const bool pasting = app.clipboardPaste.waiting;
    const MessageClock::time_point shownAt = app.message.shownAt;
    kModeTable[app.mode].handler(app);
    const bool acted = !app.lastAction.empty() || (app.mode != mode && mode != Help) ||
                       (app.clipboardPaste.waiting && !pasting);
    if (app.lastAction.empty()) app.lastAction = std::move(lastAction);
    // A message older than the command would read as the command's own: it goes at once.
    if (acted && app.message.shownAt == shownAt) TakeMessageAway(app);
}

void RunOverlay(App& app) {
    kModeTable[app.mode].overlay(app);
}

bool OverlayChangesByItself(Mode mode) {
    return kModeTable[mode].overlayChangesByItself;
}

bool ViewIsTray(Mode mode) {
    return kModeTable[mode].viewIsTray;
}

const HelpTable* KeysOf(Mode mode) {
    return kModeTable[mode].keys;
}
