// The one drawing of a tray's cells: any cells, any cell size, stopped cells, reports in order.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "hanging_plants.h"
#include "test_support.h"
#include "trays/cell_box.h"
#include "trays/plant_tray.h"
#include "trays/tray_drawing.h"

namespace {

// Not black, so the pixels a drawing must leave alone are checked too.
void PaintPattern(BITMAP* bmp) {
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++)
            putpixel(bmp, x, y, makecol((x * 11) & 255, (y * 3) & 255, ((x + y) * 5) & 255));
}

// The plain recursion's cell at any size: the plant clipped to its cell, then the frame.
void DrawPlainCell(BITMAP* bitmap, const Plant& plant, int index, int size, int lineWidth = 1) {
    const CellBox cell = CellAt(index % kColumns, index / kColumns, size);
    ClipToCell(bitmap, cell);
    DrawPlantPlain(bitmap, plant, cell.rootX, cell.rootY, cell.trunkLength, cell.minLength,
                   kDrawDepth, lineWidth);
    FrameCell(bitmap, cell);
    set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
}

}  // namespace

// Cells given out of order, at sizes that are a whole number of tiles, cut tiles and less
// than one tile, into bitmaps that cut the grid, with thin and wide lines (whose squares
// cross the tiles' edges): each cell as the plain recursion draws it,
// a stopped cell and everything outside the cells untouched, the reports in order.
TEST(TrayDrawing, AnyCellsAtAnySizeAsThePlainRecursion) {
    srand(41);
    std::vector<Plant> plants = PlantTray().plants;
    // Small enough for the plain recursion, large enough for many rounds of 4096 segments.
    plants[3] = HangingPlant(3, 0.8f, 24.0f);
    // And one that grows far out of its cell, over cells that are not drawn.
    plants[22] = HangingPlant(2, 0.9f, 10.0f);
    const std::vector<int> cells = {68, 3, 0, 9, 35, 61, 22};
    const int stopped = 4;  // cells[4] is cell 35
    struct Case {
        int cellSize, width, height;
        long firstRound;
        int lineWidth;
    };
    const Case cases[] = {
        {80, 800, 560, 0, 1},      {100, 1000, 700, 4096, 1}, {90, 700, 600, 0, 1},
        {17, 170, 119, 4096, 1},   {130, 1300, 500, 0, 1},    {80, 800, 560, 0, 3},
        {100, 1000, 700, 4096, 2}, {17, 170, 119, 4096, 4},   {130, 1300, 500, 0, 7}};
    for (const Case& c : cases) {
        TestBitmap expected(c.width, c.height), actual(c.width, c.height);
        PaintPattern(expected);
        PaintPattern(actual);
        for (size_t k = 0; k < cells.size(); k++)
            if (static_cast<int>(k) != stopped)
                DrawPlainCell(expected, plants[cells[k]], cells[k], c.cellSize, c.lineWidth);
        std::vector<Plant> drawn;
        for (int cell : cells) drawn.push_back(plants[cell]);
        std::vector<DrawPart> parts(cells.size());
        parts[stopped].control.stop = true;
        std::vector<int> reports;
        DrawTrayCells(
            actual, c.cellSize, cells, drawn, parts.data(), c.firstRound,
            [&](int k) { reports.push_back(k); }, c.lineWidth);
        EXPECT_EQ(DifferingPixels(expected, actual), 0)
            << "cells of " << c.cellSize << ", lines of " << c.lineWidth;
        EXPECT_EQ(reports, (std::vector<int>{0, 1, 2, 3, 5, 6})) << "cells of " << c.cellSize;
        for (size_t k = 0; k < cells.size(); k++)
            EXPECT_EQ(parts[k].Done(), static_cast<int>(k) != stopped) << k;
        EXPECT_EQ(actual.bmp->cr, c.width);
        EXPECT_EQ(actual.bmp->cb, c.height);
    }
}

// A drawing mode the fast path does not take draws cell by cell as DrawCell would.
TEST(TrayDrawing, OtherDrawingModesDrawCellByCell) {
    srand(42);
    const std::vector<Plant> plants = PlantTray().plants;
    const std::vector<int> cells = {5, 14};
    TestBitmap expected(800, 560), actual(800, 560);
    PaintPattern(expected);
    PaintPattern(actual);
    drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
    for (int cell : cells) DrawPlainCell(expected, plants[cell], cell, kCellSize);
    std::vector<int> reports;
    DrawTrayCells(actual, kCellSize, cells, {plants[5], plants[14]}, nullptr, 0,
                  [&](int k) { reports.push_back(k); });
    solid_mode();
    EXPECT_EQ(DifferingPixels(expected, actual), 0);
    EXPECT_EQ(reports, (std::vector<int>{0, 1}));
}
