// plant-tool sheet: ten trays in one picture, the missing and the damaged named and left blank.
#include <allegro.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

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
    ASSERT_EQ(sheet.width, 1600);
    ASSERT_EQ(sheet.height, 900);
    const SheetLayout layout = LayOutSheet(1600, 900);
    ASSERT_GT(layout.cellSize, 0);
    const int width = kColumns * layout.cellSize, height = kRows * layout.cellSize;
    // Drawn trays are the one tray drawing at the layout's cells; missing ones are black; the
    // damaged one carries its problem in writing.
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
        if (t == 3) {
            EXPECT_GT(differing, 0);
        } else {
            EXPECT_EQ(differing, 0);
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

// The labels and the cell numbers must still read once the sheet fits a screen: the font is
// scaled up, glyphs of "Tray N" at least 12 pixels high at 1600 x 900.
TEST(ToolSheet, LabelsAndCoordinatesReadAtScreenSize) {
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const auto trays = SeededTrays(kSeedOf2026);
    for (int t = 0; t < kTrayCount; t++)
        WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays[t]);
    const ToolRun run = RunTool({"sheet", "Save", "--size", "1600x900", "-o", "sheet.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture sheet;
    ASSERT_TRUE(ReadPng("sheet.png", &sheet));
    const SheetLayout layout = LayOutSheet(1600, 900);
    const uint32_t grey = 0xB0B0B0;
    for (int t = 0; t < kTrayCount; t++) {
        SCOPED_TRACE("tray " + std::to_string(t));
        const int labelHeight = layout.labelScale * kFontSide;
        EXPECT_GE(InkHeight(sheet, layout.labelX[t], layout.labelY[t], kColumns * layout.cellSize,
                            labelHeight, kWhite),
                  12);
        // A column number above each column, a row number left of each row.
        const int digit = layout.coordinateScale * kFontSide;
        ASSERT_GT(digit, 0);
        for (int c = 0; c < kColumns; c++)
            EXPECT_GE(InkHeight(sheet, ColumnNumberX(layout, t, c), ColumnNumberY(layout, t), digit,
                                digit, grey),
                      digit * 3 / 4)
                << "column " << c;
        for (int r = 0; r < kRows; r++)
            EXPECT_GE(InkHeight(sheet, RowNumberX(layout, t), RowNumberY(layout, t, r), digit,
                                digit, grey),
                      digit * 3 / 4)
                << "row " << r;
    }
}

// Every size the sheet takes puts the ten trays, their labels and numbers inside the picture
// without overlapping, in the arrangement that gives the larger trays.
TEST(ToolSheet, LayoutFitsEverySize) {
    const struct {
        int width, height;
        int columns;
    } cases[] = {
        {1600, 900, 5}, {1920, 1080, 5}, {4096, 1200, 5}, {900, 1600, 2},
        {800, 2000, 2}, {400, 300, 5},   {320, 200, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const SheetLayout layout = LayOutSheet(c.width, c.height);
        ASSERT_GT(layout.cellSize, 0);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.columns * layout.rows, kTrayCount);
        const int w = kColumns * layout.cellSize, h = kRows * layout.cellSize;
        for (int t = 0; t < kTrayCount; t++) {
            EXPECT_GE(layout.labelY[t], 0);
            EXPECT_LT(layout.labelY[t], layout.trayY[t]);
            if (layout.coordinateScale > 0) {
                EXPECT_GE(RowNumberX(layout, t), 0);
                EXPECT_LE(layout.labelY[t] + layout.labelScale * kFontSide,
                          ColumnNumberY(layout, t));
            }
            EXPECT_LE(layout.trayX[t] + w, c.width);
            EXPECT_LE(layout.trayY[t] + h, c.height);
            // The next tray across starts past this one's row numbers, the next down past
            // its label.
            if (t % layout.columns + 1 < layout.columns) {
                EXPECT_LT(layout.trayX[t] + w, RowNumberX(layout, t + 1));
            }
            if (t + layout.columns < kTrayCount) {
                EXPECT_LT(layout.trayY[t] + h, layout.labelY[t + layout.columns]);
            }
        }
    }
    EXPECT_EQ(LayOutSheet(30, 20).cellSize, 0);
}

TEST(ToolSheet, ASizeTooSmallForTenTraysIsBadUsage) {
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const ToolRun run = RunTool({"sheet", "Save", "--size", "30x20", "-o", "sheet.png"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("ten trays do not fit in 30x20"), std::string::npos) << run.err;
}

}  // namespace
