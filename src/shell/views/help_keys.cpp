// The tables of every view's keys and mouse actions, as the help screen lists them, and the
// look for a help key held down.
#include "shell/views/help_keys.h"

#include <allegro.h>

namespace {

// A row gives its input text, its action, the keys, the Shift flag and the mouse button. Keys left
// out of a list are filled with 0, and the digits row uses all ten places of kRowKeys. The help
// screen draws the rows in this order: these 20, a blank one and the 4 shared rows take 25 of the
// 27 that kHelpMaxRows allows, so two more fit.
constexpr HelpRow kTrayViewRows[] = {
    {"0 to 9",
     "choose the destination tray (Tray: current->destination)",
     {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9},
     false,
     0},
    {"Space", "go to the destination tray", {KEY_SPACE}, false, 0},
    {"Z over a plant", "mark it as parent 1 (red frame)", {KEY_Z}, false, 0},
    {"X over a plant", "mark it as parent 2 (blue frame)", {KEY_X}, false, 0},
    {"B, then Y or N", "breed the two parents into the destination tray", {KEY_B}, false, 0},
    {"R, then Y or N", "refill the destination tray with random plants", {KEY_R}, false, 0},
    {"M, then Y or N",
     "mutants of parent 1 at the strength into the destination",
     {KEY_M},
     false,
     0},
    {"W, then Y or N",
     "a sweep of mutants of parent 1: row r at strength r + 1",
     {KEY_W},
     false,
     0},
    {"[ or ]",
     "strength 1 to 9: how many small changes each mutant carries",
     {KEY_OPENBRACE, KEY_CLOSEBRACE},
     false,
     0},
    {"C over a plant", "copy the plant", {KEY_C}, false, 0},
    {"V over a plant", "paste the copied plant into this cell", {KEY_V}, false, 0},
    {"Left click on a plant", "show it enlarged over the whole screen", {}, false, 1},
    {"U", "undo the latest change to a tray, whichever tray it was in", {KEY_U}, false, 0},
    {"Shift+U", "redo the change undone last", {KEY_U}, true, 0},
    {"P over a plant", "show its pedigree: three generations of its ancestors", {KEY_P}, false, 0},
    {"K over a plant", "put its plant code on the desktop clipboard", {KEY_K}, false, 0},
    {"I over a cell", "paste the plant code on the desktop clipboard here", {KEY_I}, false, 0},
    {"E over a plant",
     "export it whole and fitted into Exports/: PNGs, SVGs, codes",
     {KEY_E},
     false,
     0},
    {"A over a plant",
     "keep it in the album: type its name, Enter (Esc: cancel)",
     {KEY_A},
     false,
     0},
    {"L", "the album: the kept plants, and with Tab the gone ones", {KEY_L}, false, 0},
};

// The wheel has neither a key code nor a button bit, so its row carries only text and RowNamesKey
// is false for it with every key. Input texts have 24 columns before the action text starts; a
// longer one would be drawn into it, as DrawRow neither cuts nor wraps.
constexpr HelpRow kEnlargedRows[] = {
    {"Left drag", "zoom into the dragged rectangle", {}, false, 1},
    {"Right button", "back to the tray view, or to the pedigree it came from", {}, false, 2},
    {"F", "fit the plant to the screen; F or the right button again: back", {KEY_F}, false, 0},
    {"Wheel", "zoom in (up) or out (down) about the pointer, down to 17,000 times", {}, false, 0},
    {"E", "export the plant into Exports/: a PNG, an SVG and its code", {KEY_E}, false, 0},
    {"A", "keep the plant in the album under a name you type", {KEY_A}, false, 0},
};

// There is no left button row because ZoomedHandler ignores that button. The wheel's row says "the
// zoom it started at" because ZoomOnWheel goes back to wheelFrom at zero notches, which after a
// drag is the zoomed view and not the whole plant.
constexpr HelpRow kZoomedRows[] = {
    {"Right button", "back to the whole plant (a new zoom starts from there)", {}, false, 2},
    {"F", "fit the whole plant to the screen", {KEY_F}, false, 0},
    {"Wheel",
     "zoom in or out about the pointer; back down to the zoom it started at",
     {},
     false,
     0},
    {"E", "export the zoomed part into Exports/: a PNG, an SVG and the code", {KEY_E}, false, 0},
    {"A", "keep the plant in the album under a name you type", {KEY_A}, false, 0},
};

constexpr HelpRow kPedigreeRows[] = {
    {"Left click on a plant", "show it enlarged (the right button comes back here)", {}, false, 1},
    {"C over a plant", "copy it, for V to paste into any tray cell", {KEY_C}, false, 0},
    {"Right button", "back to the tray view as it was", {}, false, 2},
};

// U and Shift+U share KEY_U. With Shift down RowNamesKey is true for both rows, so a match on the
// U row alone does not tell undo from redo.
constexpr HelpRow kAlbumRows[] = {
    {"Left click on a plant", "show it enlarged (the right button comes back here)", {}, false, 1},
    {"Tab", "switch between the kept plants and the gone ones", {KEY_TAB}, false, 0},
    {"Page Up, Page Down",
     "the page before or after (the wheel too)",
     {KEY_PGUP, KEY_PGDN},
     false,
     0},
    {"C over a plant", "copy it, for V to paste (a gone one comes back)", {KEY_C}, false, 0},
    {"P over a plant", "show its pedigree", {KEY_P}, false, 0},
    {"K over a plant", "put its plant code on the desktop clipboard", {KEY_K}, false, 0},
    {"A over a plant", "keep it (again) under a name you type", {KEY_A}, false, 0},
    {"R over a kept plant", "rename it: edit the name, Enter", {KEY_R}, false, 0},
    {"Delete over a kept one", "forget it, after Y (N keeps it)", {KEY_DEL}, false, 0},
    {"U", "undo the latest change, a keep, rename or forget too", {KEY_U}, false, 0},
    {"Shift+U", "redo the change undone last", {KEY_U}, true, 0},
    {"Right button", "back to the tray view as it was", {}, false, 2},
};

// Order matters here: HelpKeyDown and EnterHelp take the first kHelpKeyRows rows by index as the
// help keys. A row put above them would open the help with its own key and push "?" out of the
// pair.
constexpr HelpRow kEveryViewRows[] = {
    {"H or F1", "this help; any key or the right button goes back", {KEY_H, KEY_F1}, false, 0},
    {"?", "the same help (Shift+/)", {KEY_SLASH}, true, 0},
    {"Esc", "save all ten trays and quit (typing a name: cancel it)", {KEY_ESC}, false, 0},
    {"F11", "switch between the window and the full screen", {KEY_F11}, false, 0},
};
// Compares counts only, 2 against 4 here, which keeps the loops over the help rows inside the
// table; the order is kept by hand.
static_assert(kHelpKeyRows < sizeof kEveryViewRows / sizeof kEveryViewRows[0],
              "the help keys come first, before Escape");

// Taking the array by reference lets N be deduced, so the count follows when a row is added. The
// result points at the rows without copying them, so they must outlive it, as the static tables
// above do.
template <int N>
constexpr HelpTable Table(const char* view, const HelpRow (&rows)[N]) {
    return {view, rows, N};
}

}  // namespace

// A const at namespace scope is private to its file by default; the extern declarations in the
// header are what let other files link to these six.
const HelpTable kTrayViewKeys = Table("the tray view", kTrayViewRows);
const HelpTable kEnlargedKeys = Table("the enlarged plant", kEnlargedRows);
const HelpTable kZoomedKeys = Table("the zoomed plant", kZoomedRows);
const HelpTable kPedigreeKeys = Table("the pedigree", kPedigreeRows);
const HelpTable kAlbumKeys = Table("the album", kAlbumRows);
const HelpTable kEveryViewKeys = Table("every view", kEveryViewRows);

bool RowNamesKey(const HelpRow& row, int scancode, bool shift) {
    if (row.shift && !shift) return false;
    // The test for 0 keeps the filler places from matching a scancode of 0.
    for (int k : row.keys)
        if (k != 0 && k == scancode) return true;
    return false;
}

// Only reads the key state; EnterHelp clears the keys. H and F1 count with Shift or without, while
// a plain / is down but fails RowNamesKey, as its row wants Shift.
bool HelpKeyDown() {
    const bool shift = key[KEY_LSHIFT] || key[KEY_RSHIFT];
    for (int r = 0; r < kHelpKeyRows; r++) {
        const HelpRow& row = kEveryViewKeys.rows[r];
        for (int k : row.keys)
            if (k != 0 && key[k] && RowNamesKey(row, k, shift)) return true;
    }
    return false;
}
