// Where the sheet puts each tray, its label and its cell coordinates, for a picture of any size.
#pragma once

#include "trays/tray_file.h"

// The sheet's size when none is asked for: it fits a common screen.
constexpr int kSheetDefaultWidth = 1600;
constexpr int kSheetDefaultHeight = 900;

// The library's font is 8 x 8 pixels a character; the sheet draws it scaled by whole times.
constexpr int kFontSide = 8;

struct SheetLayout {
    int width = 0;
    int height = 0;
    // Trays across and down: 5 x 2 or 2 x 5, whichever lets the trays be larger.
    int columns = 0;
    int rows = 0;
    // Each tray is 10 x 7 cells of this many pixels.
    int cellSize = 0;
    // Labels ("Tray 3") are drawn at this many times the font's size, the coordinates at
    // coordinateScale times; coordinateScale is 0 when the cells are too small to number.
    int labelScale = 1;
    int coordinateScale = 0;
    // Each tray's top left corner; its label stands above it, the row numbers to its left
    // and the column numbers between the label and the tray.
    int trayX[kTrayCount] = {};
    int trayY[kTrayCount] = {};
    int labelX[kTrayCount] = {};
    int labelY[kTrayCount] = {};
};

// The layout of a sheet of width x height pixels; cellSize is 0 when not even trays of
// 1-pixel cells fit.
SheetLayout LayOutSheet(int width, int height);

// Where the number of column c (of row r) of tray t is drawn: the top left of its text.
int ColumnNumberX(const SheetLayout& layout, int tray, int column);
int ColumnNumberY(const SheetLayout& layout, int tray);
int RowNumberX(const SheetLayout& layout, int tray);
int RowNumberY(const SheetLayout& layout, int tray, int row);
