// The keys and mouse actions of each view, one table a view, as the help screen lists them.
#pragma once

// The most keys one row stands for: the ten digits.
constexpr int kRowKeys = 10;

// One input of a view and what it does. The keys and buttons it names are the ones the
// view's handler tests, so a test can press each and see the handler take it.
struct HelpRow {
    // As the user reads it: "C over a plant".
    const char* input;
    const char* action;
    // Library key codes; unused places are 0.
    int keys[kRowKeys];
    // The row's keys act with Shift held (Shift+U), not without it.
    bool shift;
    // Mouse buttons, as mouse_b has them: 1 left, 2 right.
    int buttons;
};

struct HelpTable {
    // The view's name as the help screen's heading has it: "the tray view".
    const char* view;
    const HelpRow* rows;
    int count;
};

// The views' own inputs. A row for a new key goes into its view's table.
extern const HelpTable kTrayViewKeys;
extern const HelpTable kEnlargedKeys;
extern const HelpTable kZoomedKeys;
extern const HelpTable kPedigreeKeys;
extern const HelpTable kAlbumKeys;

// The inputs every view with a help screen shares, listed after the view's own: the help
// keys (which the frame loop tests through this table) and Escape.
extern const HelpTable kEveryViewKeys;
// The rows of kEveryViewKeys that open the help screen.
constexpr int kHelpKeyRows = 2;

// True when the row names the key scancode, pressed with Shift down or not as given: a row of
// Shift+U names U only with Shift, a row of U names it either way.
bool RowNamesKey(const HelpRow& row, int scancode, bool shift);

// H, F1 or ? is down: before a view's handler, the help screen is asked for.
bool HelpKeyDown();
