// plant-tool sheet: ten trays in one picture, the missing and the damaged named and left blank.
#include <allegro.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "plant_tool/sheet_layout.h"
#include "tool_fixtures.h"
#include "tool_runner.h"
#include "trays/tray_drawing.h"

namespace {

// Rows of the region that hold at least one pixel of colour: the height of text drawn there.
int InkHeight(const Picture& picture, int x, int y, int width, int height, uint32_t colour) {
    int top = -1, bottom = -1;
    for (int row = y; row < y + height; row++)
        for (int column = x; column < x + width; column++)
            if (picture.At(column, row) == colour) {
                if (top < 0) top = row;
                bottom = row;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

constexpr uint32_t kWhite = 0xFFFFFF;

TEST(ToolSheet, TraysSideBySideWithTheMissingAndDamagedBlank) {
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const auto trays = SeededTrays(kSeedOf2026);
    for (int t : {0, 4, 6, 9}) WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays[t]);
    Bytes damaged = TrayFileBytes(trays[3]);
    damaged.resize(1000);
    WriteFile("Save/Tray3.plt", damaged);
    const TrayFileCheck check = ReadTrayFile(damaged.data(), damaged.size(), nullptr);

    const ToolRun run = RunTool({"sheet", "Save", "-o", "sheet.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Tray 0: Save/Tray0.plt: sound\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Tray 1: Save/Tray1.plt: missing\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Tray 3: Save/Tray3.plt: damaged at byte " +
                           std::to_string(check.offset) + ": " + check.problem + "\n"),
              std::string::npos)
        << run.out;

    Picture sheet;
    ASSERT_TRUE(ReadPng("sheet.png", &sheet));
    const SheetLayout layout = LayOutSheet(1600, 900);
    ASSERT_GT(layout.cellSize, 0);
    ASSERT_EQ(sheet.width, layout.width);
    ASSERT_EQ(sheet.height, layout.height);
    const int width = kColumns * layout.cellSize, height = kRows * layout.cellSize;
    // Drawn trays are the one tray drawing at the layout's cells; the missing and the damaged
    // are black but for what became of them, in writing.
    for (int t = 0; t < kTrayCount; t++) {
        SCOPED_TRACE("tray " + std::to_string(t));
        TestBitmap expected(width, height);
        clear_bitmap(expected);
        if (t == 0 || t == 4 || t == 6 || t == 9) {
            std::vector<int> cells(kPlantsPerTray);
            std::iota(cells.begin(), cells.end(), 0);
            DrawTrayCells(expected, layout.cellSize, cells, trays[t]);
        }
        const long differing =
            DifferingInRegion(sheet, layout.trayX[t], layout.trayY[t], expected, width, height);
        if (t == 0 || t == 4 || t == 6 || t == 9) {
            EXPECT_EQ(differing, 0);
        } else {
            EXPECT_GT(differing, 0);
        }
    }
}

TEST(ToolSheet, AFolderWithoutTrayFilesIsRefused) {
    ScopedWorkDir dir;
    std::filesystem::create_directories("data/Save");
    const struct {
        const char* folder;
        const char* says;
    } cases[] = {
        {"data", "plant-tool sheet: data holds none of Tray0.plt to Tray9.plt (is it data/Save?)"},
        {"data/Save", "plant-tool sheet: data/Save holds none of Tray0.plt to Tray9.plt"},
        {"nowhere", "plant-tool sheet: nowhere is not a folder"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool({"sheet", c.folder, "-o", "sheet.png"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string(c.says) + "\n");
        EXPECT_FALSE(std::filesystem::exists("sheet.png"));
    }
}

// Each tray's number, in its corner, and its cell numbers must read: every digit inks most of
// the rows of its square, the tray's number white (yellow for a tray not drawn), the cell
// numbers grey, at the default room and at one whose cells are large enough for larger digits.
TEST(ToolSheet, NumbersReadBesideEachTray) {
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const auto trays = SeededTrays(kSeedOf2026);
    for (int t = 0; t < kTrayCount; t++)
        if (t != 7) WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays[t]);
    const uint32_t grey = 0xB0B0B0, yellow = 0xFFC840;
    for (const auto& size : {std::make_pair(1600, 900), std::make_pair(3200, 1800)}) {
        const std::string room = std::to_string(size.first) + "x" + std::to_string(size.second);
        SCOPED_TRACE(room);
        const ToolRun run = RunTool({"sheet", "Save", "--size", room, "-o", "sheet.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        Picture sheet;
        ASSERT_TRUE(ReadPng("sheet.png", &sheet));
        const SheetLayout layout = LayOutSheet(size.first, size.second);
        ASSERT_GT(layout.textScale, 0);
        const int digit = layout.textScale * kFontSide;
        for (int t = 0; t < kTrayCount; t++) {
            SCOPED_TRACE("tray " + std::to_string(t));
            EXPECT_GE(InkHeight(sheet, RowNumberX(layout, t), ColumnNumberY(layout, t), digit,
                                digit, t == 7 ? yellow : kWhite),
                      digit * 3 / 4);
            for (int c = 0; c < kColumns; c++)
                EXPECT_GE(InkHeight(sheet, ColumnNumberX(layout, t, c), ColumnNumberY(layout, t),
                                    digit, digit, grey),
                          digit * 3 / 4)
                    << "column " << c;
            for (int r = 0; r < kRows; r++)
                EXPECT_GE(InkHeight(sheet, RowNumberX(layout, t), RowNumberY(layout, t, r), digit,
                                    digit, grey),
                          digit * 3 / 4)
                    << "row " << r;
        }
        // The missing tray says so where its plants would be.
        EXPECT_GT(InkHeight(sheet, layout.trayX[7], layout.trayY[7], kColumns * layout.cellSize,
                            kRows * layout.cellSize, yellow),
                  0);
    }
    EXPECT_EQ(LayOutSheet(1600, 900).textScale, 1);
    EXPECT_EQ(LayOutSheet(3200, 1800).textScale, 3);
}

// Every room the sheet takes holds the ten trays and their numbers without overlapping, in
// the arrangement that gives the larger trays, in a picture no larger than the room and cut
// to the trays, so that their cells fill at least 85 in 100 of it.
TEST(ToolSheet, TraysFillThePictureInEveryRoom) {
    const struct {
        int width, height;
        int columns;
        int cellSize;
    } cases[] = {
        {1600, 900, 5, 30}, {1920, 1080, 5, 37}, {4096, 1200, 5, 79}, {3200, 1800, 5, 61},
        {900, 1600, 2, 43}, {800, 2000, 2, 38},  {800, 450, 5, 15},   {400, 300, 2, 8},
        {320, 200, 5, 6},   {1200, 1200, 2, 32}, {600, 3000, 2, 28},  {212, 62, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const SheetLayout layout = LayOutSheet(c.width, c.height);
        EXPECT_EQ(layout.cellSize, c.cellSize);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.columns * layout.rows, kTrayCount);
        EXPECT_LE(layout.width, c.width);
        EXPECT_LE(layout.height, c.height);
        EXPECT_GE(TrayShare(layout), 0.85);
        const int w = kColumns * layout.cellSize, h = kRows * layout.cellSize;
        const int digit = layout.textScale * kFontSide;
        for (int t = 0; t < kTrayCount; t++) {
            EXPECT_GE(layout.trayX[t], 0);
            EXPECT_GE(layout.trayY[t], 0);
            EXPECT_LE(layout.trayX[t] + w, layout.width);
            EXPECT_LE(layout.trayY[t] + h, layout.height);
            if (layout.textScale > 0) {
                // The numbers lie in the picture, clear of their own tray.
                EXPECT_GE(RowNumberX(layout, t), 0);
                EXPECT_GE(ColumnNumberY(layout, t), 0);
                EXPECT_LE(RowNumberX(layout, t) + digit, layout.trayX[t]);
                EXPECT_LE(ColumnNumberY(layout, t) + digit, layout.trayY[t]);
            }
            // The next tray across starts past this one's right edge and its row numbers,
            // the next down past its bottom and its column numbers.
            if (t % layout.columns + 1 < layout.columns) {
                EXPECT_LE(layout.trayX[t] + w, RowNumberX(layout, t + 1));
                EXPECT_LT(layout.trayX[t] + w, layout.trayX[t + 1]);
            }
            if (t + layout.columns < kTrayCount) {
                EXPECT_LE(layout.trayY[t] + h, ColumnNumberY(layout, t + layout.columns));
                EXPECT_LT(layout.trayY[t] + h, layout.trayY[t + layout.columns]);
            }
        }
    }
    EXPECT_EQ(LayOutSheet(30, 20).cellSize, 0);
}

// The sheet as written: whatever the trays hold (all ten, a few, one), the pixels that are
// neither the grey between the trays nor their numbers fill at least 85 in 100 of it.
TEST(ToolSheet, TheWrittenSheetIsMostlyTrays) {
    ScopedWorkDir dir;
    std::filesystem::create_directory("Save");
    const auto trays = SeededTrays(kSeedOf2026);
    const struct {
        const char* room;
        std::vector<int> present;
    } cases[] = {
        {"1600x900", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"1920x1080", {2, 5, 8}},
        {"900x1600", {4}},
        {"640x480", {0, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        for (int t = 0; t < kTrayCount; t++)
            std::filesystem::remove("Save/Tray" + std::to_string(t) + ".plt");
        for (int t : c.present) WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays[t]);
        const ToolRun run = RunTool({"sheet", "Save", "--size", c.room, "-o", "sheet.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        Picture sheet;
        ASSERT_TRUE(ReadPng("sheet.png", &sheet));
        long trayPixels = 0;
        for (const uint32_t pixel : sheet.pixels)
            trayPixels += pixel != 0x303030 && pixel != 0xB0B0B0;
        EXPECT_GE(static_cast<double>(trayPixels) / sheet.pixels.size(), 0.85);
    }
}

TEST(ToolSheet, ASizeTooSmallForTenTraysIsBadUsage) {
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const ToolRun run = RunTool({"sheet", "Save", "--size", "30x20", "-o", "sheet.png"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("ten trays do not fit in 30x20"), std::string::npos) << run.err;
}

}  // namespace
