// The sheet subcommand: the ten trays of a Save folder in one picture, two rows of five.
#pragma once

#include "arguments.h"

// Trays in a row, and the space around and between them.
constexpr int kSheetColumns = 5;
constexpr int kSheetMargin = 16;
// Each tray's label stands in a strip above it.
constexpr int kSheetLabelHeight = 16;
constexpr int kSheetLabelGap = 4;

// Where tray t's picture starts on the sheet.
int SheetTrayX(int tray);
int SheetTrayY(int tray);

int RunSheet(const SheetRequest& request);
