// Where the sheet puts each tray, its number and its cell coordinates, for a picture of any size.
#pragma once

#include <cstddef>

#include "trays/tray_file.h"

// The room the sheet takes when none is asked for: it fits a common screen.
constexpr int kSheetDefaultWidth = 1600;
constexpr int kSheetDefaultHeight = 900;

// The library's font is 8 x 8 pixels a character; the sheet draws it scaled by whole times.
constexpr int kFontSide = 8;

struct SheetLayout {
    // The picture's size: within the room asked for, and no larger than its trays need, so
    // that the trays fill most of it.
    int width = 0;
    int height = 0;
    // Trays across and down: 5 x 2 or 2 x 5, whichever lets the trays be larger.
    int columns = 0;
    int rows = 0;
    // Each tray is 10 x 7 cells of this many pixels.
    int cellSize = 0;
    // The column numbers stand above each tray and the row numbers on its left, at this many
    // times the font's size, and the tray's own number in the corner between them; 0 when
    // the cells are too small to number, and the trays stand in reading order unnumbered.
    int textScale = 0;
    // Each tray's top left corner.
    int trayX[kTrayCount] = {};
    int trayY[kTrayCount] = {};
};

// The layout of a sheet in a room of width x height pixels; cellSize is 0 when not even
// trays of 1-pixel cells fit.
SheetLayout LayOutSheet(int width, int height);

// The album's sheet: its plants in rows, newest first, each cell with its name beneath.
struct AlbumSheetLayout {
    // The picture's size, cut to its cells as a tray sheet is.
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    // 0 when the plants do not fit in cells of kSmallestAlbumCell pixels.
    int cellSize = 0;
};
// Below this an album plant shows nothing but a smudge, and its name nothing.
constexpr int kSmallestAlbumCell = 16;

// The layout of count plants in a room of width x height pixels: the columns that give the
// largest cells.
AlbumSheetLayout LayOutAlbumSheet(int width, int height, int count);
// The top left of plant k's cell, the top of its name's line (one line of the font at
// scale 1, centred under the cell), and the most characters that line shows.
int AlbumCellX(const AlbumSheetLayout& layout, int k);
int AlbumCellY(const AlbumSheetLayout& layout, int k);
int AlbumNameY(const AlbumSheetLayout& layout, int k);
size_t AlbumNameMost(const AlbumSheetLayout& layout);

// The share of the picture the trays' cells cover, 0 to 1.
double TrayShare(const SheetLayout& layout);

// Where the number of column c (of row r) of tray t is drawn: the top left of its text; the
// tray's own number stands at (RowNumberX, ColumnNumberY).
int ColumnNumberX(const SheetLayout& layout, int tray, int column);
int ColumnNumberY(const SheetLayout& layout, int tray);
int RowNumberX(const SheetLayout& layout, int tray);
int RowNumberY(const SheetLayout& layout, int tray, int row);
