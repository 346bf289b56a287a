// The sheet's grid: the larger of two arrangements, cut to its trays, numbers in narrow strips.
#include "plant_tool/sheet_layout.h"

#include <algorithm>

#include "trays/tray_layout.h"

namespace {

// The numbers grow with the cells, a font size for each 20 pixels of cell, so that a digit
// never takes more than half a cell's side and the strips stay narrow beside the trays;
// cells below 16 pixels go unnumbered, where even the smallest digits would take more room
// beside the trays than the trays' share allows.
constexpr int kCellPerTextScale = 20;
constexpr int kSmallestNumberedCell = 16;
// A pixel of space on each side of a number, between the trays when there are no numbers,
// and along the picture's right and bottom edges.
constexpr int kTextGap = 1;
constexpr int kTrayGap = 2;

struct Arrangement {
    int columns, rows;
};
constexpr Arrangement kArrangements[] = {{5, 2}, {2, 5}};

int TextScale(int cellSize) {
    return cellSize < kSmallestNumberedCell ? 0 : std::max(1, cellSize / kCellPerTextScale);
}

// The strip left of a tray and above it: its numbers, or the gap between unnumbered trays.
int Strip(int textScale) {
    return textScale > 0 ? textScale * kFontSide + 2 * kTextGap : kTrayGap;
}

int BlockWidth(int cellSize) {
    return Strip(TextScale(cellSize)) + kColumns * cellSize;
}

int BlockHeight(int cellSize) {
    return Strip(TextScale(cellSize)) + kRows * cellSize;
}

// The largest cells with which columns x rows trays and their numbers fit the room.
int FitCells(int width, int height, Arrangement a) {
    for (int cell = std::min(width, height); cell >= 1; cell--)
        if (a.columns * BlockWidth(cell) + kTrayGap <= width &&
            a.rows * BlockHeight(cell) + kTrayGap <= height)
            return cell;
    return 0;
}

int NumberStrip(const SheetLayout& layout) {
    return Strip(layout.textScale);
}

}  // namespace

SheetLayout LayOutSheet(int width, int height) {
    SheetLayout layout;
    layout.width = width;
    layout.height = height;
    int best = 0;
    Arrangement chosen = kArrangements[0];
    for (const Arrangement& a : kArrangements) {
        const int cell = FitCells(width, height, a);
        if (cell > best) {
            best = cell;
            chosen = a;
        }
    }
    layout.columns = chosen.columns;
    layout.rows = chosen.rows;
    layout.cellSize = best;
    if (best == 0) return layout;
    layout.textScale = TextScale(best);
    // The picture is cut to its trays: room left over would be only a grey band.
    const int blockWidth = BlockWidth(best), blockHeight = BlockHeight(best);
    layout.width = layout.columns * blockWidth + kTrayGap;
    layout.height = layout.rows * blockHeight + kTrayGap;
    const int strip = NumberStrip(layout);
    for (int t = 0; t < kTrayCount; t++) {
        const int column = t % layout.columns, row = t / layout.columns;
        layout.trayX[t] = column * blockWidth + strip;
        layout.trayY[t] = row * blockHeight + strip;
    }
    return layout;
}

double TrayShare(const SheetLayout& layout) {
    if (layout.width <= 0 || layout.height <= 0) return 0;
    const double tray = static_cast<double>(kColumns * layout.cellSize) * kRows * layout.cellSize;
    return kTrayCount * tray / (static_cast<double>(layout.width) * layout.height);
}

int ColumnNumberX(const SheetLayout& layout, int tray, int column) {
    const int digit = layout.textScale * kFontSide;
    return layout.trayX[tray] + column * layout.cellSize + (layout.cellSize - digit) / 2;
}

int ColumnNumberY(const SheetLayout& layout, int tray) {
    return layout.trayY[tray] - NumberStrip(layout) + kTextGap;
}

int RowNumberX(const SheetLayout& layout, int tray) {
    return layout.trayX[tray] - NumberStrip(layout) + kTextGap;
}

int RowNumberY(const SheetLayout& layout, int tray, int row) {
    const int digit = layout.textScale * kFontSide;
    return layout.trayY[tray] + row * layout.cellSize + (layout.cellSize - digit) / 2;
}

namespace {

// The name's line under each album cell: the font at scale 1 with a gap above and below.
constexpr int kNameStrip = kFontSide + 2 * kTextGap;

int AlbumBlockWidth(int cellSize) {
    return cellSize + kTrayGap;
}

int AlbumBlockHeight(int cellSize) {
    return cellSize + kNameStrip + kTrayGap;
}

}  // namespace

AlbumSheetLayout LayOutAlbumSheet(int width, int height, int count) {
    AlbumSheetLayout layout;
    if (count <= 0) return layout;
    for (int columns = 1; columns <= count; columns++) {
        const int rows = (count + columns - 1) / columns;
        const int cell = std::min((width - kTrayGap) / columns - kTrayGap,
                                  (height - kTrayGap) / rows - kNameStrip - kTrayGap);
        if (cell > layout.cellSize) {
            layout.cellSize = cell;
            layout.columns = columns;
            layout.rows = rows;
        }
    }
    if (layout.cellSize < kSmallestAlbumCell) return AlbumSheetLayout();
    layout.width = layout.columns * AlbumBlockWidth(layout.cellSize) + kTrayGap;
    layout.height = layout.rows * AlbumBlockHeight(layout.cellSize) + kTrayGap;
    return layout;
}

int AlbumCellX(const AlbumSheetLayout& layout, int k) {
    return kTrayGap + (k % layout.columns) * AlbumBlockWidth(layout.cellSize);
}

int AlbumCellY(const AlbumSheetLayout& layout, int k) {
    return kTrayGap + (k / layout.columns) * AlbumBlockHeight(layout.cellSize);
}

int AlbumNameY(const AlbumSheetLayout& layout, int k) {
    return AlbumCellY(layout, k) + layout.cellSize + kTextGap;
}

size_t AlbumNameMost(const AlbumSheetLayout& layout) {
    return static_cast<size_t>(layout.cellSize / kFontSide);
}
