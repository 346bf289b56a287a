// The sheet's grid: the larger of two arrangements, centred, with room for labels and numbers.
#include "plant_tool/sheet_layout.h"

#include <algorithm>

#include "trays/tray_layout.h"

namespace {

// Labels grow with the picture: one font size for each 450 pixels of height (and 800 of
// width), so that they stay readable once the sheet is shown on a screen.
constexpr int kLabelHeightStep = 450;
constexpr int kLabelWidthStep = 800;
// Space between the trays and around them, and between a label or number and its tray.
constexpr int kSheetMargin = 16;
constexpr int kTextGap = 4;
// Coordinates are drawn only where a digit fits in its cell.
constexpr int kDigitsPerCell = 1;

struct Arrangement {
    int columns, rows;
};
constexpr Arrangement kArrangements[] = {{5, 2}, {2, 5}};

int LabelScale(int width, int height) {
    return std::max(1, std::min(width / kLabelWidthStep, height / kLabelHeightStep));
}

// The coordinates' scale for cells of size: the label's if a digit fits, smaller if not.
int CoordinateScale(int cellSize, int labelScale) {
    return std::min(labelScale, cellSize / (kFontSide * kDigitsPerCell));
}

struct Fit {
    int cellSize;
    int coordinateScale;
};

// The largest cells with which columns x rows trays, their labels and numbers fit.
Fit FitCells(int width, int height, Arrangement a, int labelScale) {
    const int labelStrip = labelScale * kFontSide + kTextGap;
    for (int cell = std::min(width, height); cell >= 1; cell--) {
        const int coordinates = CoordinateScale(cell, labelScale);
        const int numberStrip = coordinates > 0 ? coordinates * kFontSide + kTextGap : 0;
        const int blockWidth = numberStrip + kColumns * cell;
        const int blockHeight = labelStrip + numberStrip + kRows * cell;
        if (a.columns * blockWidth + (a.columns + 1) * kSheetMargin <= width &&
            a.rows * blockHeight + (a.rows + 1) * kSheetMargin <= height)
            return {cell, coordinates};
    }
    return {0, 0};
}

int NumberStrip(const SheetLayout& layout) {
    return layout.coordinateScale > 0 ? layout.coordinateScale * kFontSide + kTextGap : 0;
}

}  // namespace

SheetLayout LayOutSheet(int width, int height) {
    SheetLayout layout;
    layout.width = width;
    layout.height = height;
    layout.labelScale = LabelScale(width, height);
    Fit best{0, 0};
    Arrangement chosen = kArrangements[0];
    for (const Arrangement& a : kArrangements) {
        const Fit fit = FitCells(width, height, a, layout.labelScale);
        if (fit.cellSize > best.cellSize) {
            best = fit;
            chosen = a;
        }
    }
    layout.columns = chosen.columns;
    layout.rows = chosen.rows;
    layout.cellSize = best.cellSize;
    layout.coordinateScale = best.coordinateScale;
    if (best.cellSize == 0) return layout;
    const int numberStrip = NumberStrip(layout);
    const int labelStrip = layout.labelScale * kFontSide + kTextGap;
    const int blockWidth = numberStrip + kColumns * layout.cellSize;
    const int blockHeight = labelStrip + numberStrip + kRows * layout.cellSize;
    // What is left over is shared out evenly between the margins.
    const int spareX = width - layout.columns * blockWidth;
    const int spareY = height - layout.rows * blockHeight;
    for (int t = 0; t < kTrayCount; t++) {
        const int column = t % layout.columns, row = t / layout.columns;
        const int blockX = spareX * (column + 1) / (layout.columns + 1) + column * blockWidth;
        const int blockY = spareY * (row + 1) / (layout.rows + 1) + row * blockHeight;
        layout.labelX[t] = blockX + numberStrip;
        layout.labelY[t] = blockY;
        layout.trayX[t] = blockX + numberStrip;
        layout.trayY[t] = blockY + labelStrip + numberStrip;
    }
    return layout;
}

int ColumnNumberX(const SheetLayout& layout, int tray, int column) {
    const int digit = layout.coordinateScale * kFontSide;
    return layout.trayX[tray] + column * layout.cellSize + (layout.cellSize - digit) / 2;
}

int ColumnNumberY(const SheetLayout& layout, int tray) {
    return layout.trayY[tray] - NumberStrip(layout);
}

int RowNumberX(const SheetLayout& layout, int tray) {
    return layout.trayX[tray] - NumberStrip(layout);
}

int RowNumberY(const SheetLayout& layout, int tray, int row) {
    const int digit = layout.coordinateScale * kFontSide;
    return layout.trayY[tray] + row * layout.cellSize + (layout.cellSize - digit) / 2;
}
