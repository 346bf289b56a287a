// The help screen's picture: a view's keys and actions, the clipboard and the state of the run.
#pragma once

#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/machine/screen.h"
#include "shell/views/help_keys.h"

// The table's two columns, in the library's 8-pixel font.
constexpr int kHelpMargin = 16;
constexpr int kHelpFontWidth = 8;
constexpr int kHelpInputColumns = 24;
constexpr int kHelpActionX = kHelpMargin + kHelpInputColumns * kHelpFontWidth;
constexpr int kHelpActionColumns = (kScreenWidth - kHelpActionX) / kHelpFontWidth;
constexpr int kHelpHeadingY = 12;
constexpr int kHelpRowsY = 36;
constexpr int kHelpRowHeight = 12;
// Below the rows: the clipboard's picture, two cells wide, with what the run holds beside it.
constexpr int kHelpClipboardSize = 160;
constexpr int kHelpInfoY = 380;
constexpr int kHelpInfoX = kHelpMargin + kHelpClipboardSize + kHelpMargin;
constexpr int kHelpInfoColumns = (kScreenWidth - kHelpInfoX) / kHelpFontWidth;
// Rows of a view's table and the shared rows, with one blank row between, that fit above.
constexpr int kHelpMaxRows = (kHelpInfoY - kHelpRowHeight - kHelpRowsY) / kHelpRowHeight;

// The lines beside the clipboard: the last action, where the trays are kept (a long path
// over several lines of at most kHelpInfoColumns), the history's length, and the mutation
// strength with whether the next run keeps it.
std::vector<std::string> HelpInfoLines(App& app);

// Draws the help screen for the view whose table is `keys` into target (the screen's size), the
// clipboard drawn through the one tray drawing within the drawing budget.
void DrawHelpPicture(App& app, const HelpTable& keys, BITMAP* target);
