// plant-tool render: its pictures against what the program itself draws into its bitmaps.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "plants/enlarged_plant.h"
#include "shell/app.h"
#include "shell/modes.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace {

// The program after start-up with the given tray file as Save/Tray0.plt: its trays loaded
// exactly as LoadTrays does it, tray 0 drawn into trayImage and view.
class ProgramPictures : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory("Save");
        WriteTray("Save/Tray0.plt", SeededTrays(kSeedOf2026)[kBushyTray]);
        app.buffer = create_bitmap(kEnlargedViewWidth, kEnlargedViewHeight);
        app.trayImage = create_bitmap(kEnlargedViewWidth, kEnlargedViewHeight);
        app.view = create_bitmap(kEnlargedViewWidth, kEnlargedViewHeight);
        LoadTrays(app.trays);
        app.drawings.budgetSeconds = kWholePictureBudgetSeconds;
        TrayRedraw(app);
    }
    void TearDown() override {
        destroy_bitmap(app.buffer);
        destroy_bitmap(app.trayImage);
        destroy_bitmap(app.view);
    }
    // The enlarged view of a cell, entered by a click released over it.
    BITMAP* Enlarge(int column, int row) {
        mouse_x = column * kCellSize + kCellSize / 2;
        mouse_y = row * kCellSize + kCellSize / 2;
        EnterEnlargedView(app);
        return app.view;
    }

    ScopedWorkDir dir;
    App app;
};

TEST_F(ProgramPictures, TrayAtItsOwnSizeIsTheProgramsTrayPicture) {
    const ToolRun run = RunTool({"render", "Save/Tray0.plt", "-o", "tray.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture picture;
    ASSERT_TRUE(ReadPng("tray.png", &picture));
    ASSERT_EQ(picture.width, kGridWidth);
    ASSERT_EQ(picture.height, kGridHeight);
    EXPECT_EQ(DifferingInRegion(picture, 0, 0, app.trayImage, kGridWidth, kGridHeight), 0);
}

TEST_F(ProgramPictures, CellAtItsOwnSizeIsTheProgramsEnlargedView) {
    // Corners, and the bushiest plant, which reaches out of the view.
    const Cell cells[] = {{0, 0}, {9, 6}, {4, 3}, {kBushyColumn, kBushyRow}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(std::to_string(cell.column) + "," + std::to_string(cell.row));
        const std::string at = std::to_string(cell.column) + "," + std::to_string(cell.row);
        const ToolRun run = RunTool({"render", "Save/Tray0.plt", "--cell", at, "-o", "cell.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture;
        ASSERT_TRUE(ReadPng("cell.png", &picture));
        ASSERT_EQ(picture.width, kEnlargedViewWidth);
        ASSERT_EQ(picture.height, kEnlargedViewHeight);
        EXPECT_EQ(DifferingInRegion(picture, 0, 0, Enlarge(cell.column, cell.row),
                                    kEnlargedViewWidth, kEnlargedViewHeight),
                  0);
    }
}

// Other sizes, against the drawing with the root, trunk and thinnest branch worked out by
// hand: the enlarged view's values grown with the width and truncated as the view does.
TEST_F(ProgramPictures, CellAtOtherSizesGrowsWithTheWidth) {
    struct Case {
        const char* size;
        int width, height;
        int rootX, rootY, length;
        float minLength;
    };
    const Case cases[] = {
        {"1600x1200", 1600, 1200, 800, 900, 120, 3.0f},
        {"1234x999", 1234, 999, 617, 749, 92, 2.31375f},
        {"400x1000", 400, 1000, 200, 750, 30, 0.75f},
    };
    const Plant plant = app.trays[0].GetPlant(kBushyColumn, kBushyRow);
    const std::string at = std::to_string(kBushyColumn) + "," + std::to_string(kBushyRow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const ToolRun run =
            RunTool({"render", "Save/Tray0.plt", "--cell", at, "--size", c.size, "-o", "cell.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture;
        ASSERT_TRUE(ReadPng("cell.png", &picture));
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        TestBitmap expected(c.width, c.height);
        plant.Draw(expected, c.rootX, c.rootY, c.length, c.minLength, kDrawDepth);
        EXPECT_EQ(DifferingInRegion(picture, 0, 0, expected, c.width, c.height), 0);
    }
}

// Twice the cell size: every plant twice as large, still one-pixel frames.
TEST_F(ProgramPictures, TrayAtTwiceTheSizeDrawsEveryCellTwiceAsLarge) {
    const ToolRun run = RunTool({"render", "Save/Tray0.plt", "--size", "1600x1120", "-o", "t.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture picture;
    ASSERT_TRUE(ReadPng("t.png", &picture));
    ASSERT_EQ(picture.width, 1600);
    ASSERT_EQ(picture.height, 1120);
    TestBitmap expected(1600, 1120);
    for (int row = 0; row < kRows; row++) {
        for (int column = 0; column < kColumns; column++) {
            const int x = column * 160, y = row * 160;
            set_clip_rect(expected, x, y, x + 159, y + 159);
            app.trays[0].GetPlant(column, row).Draw(expected, x + 78, y + 138, 16, 0.5f, 16);
            rect(expected, x, y, x + 159, y + 159, kColourWhite);
        }
    }
    EXPECT_EQ(DifferingInRegion(picture, 0, 0, expected, 1600, 1120), 0);
}

// Thumbnails: a tray down to 80 x 56, each plant at the program's place in its cell scaled
// to the cell, its trunk rounded to whole pixels (at least one) and its thinnest branch
// following the trunk, so a thumbnail holds the tray's plants rather than empty frames.
TEST_F(ProgramPictures, TrayThumbnailsKeepEveryPlantInItsCell) {
    const struct {
        const char* size;
        int cell;
        int rootX, rootY, trunk;
    } cases[] = {
        {"160x112", 16, 7, 13, 2},
        {"80x56", 8, 3, 6, 1},
        {"400x280", 40, 19, 34, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const ToolRun run = RunTool({"render", "Save/Tray0.plt", "--size", c.size, "-o", "t.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture;
        ASSERT_TRUE(ReadPng("t.png", &picture));
        ASSERT_EQ(picture.width, 10 * c.cell);
        ASSERT_EQ(picture.height, 7 * c.cell);
        TestBitmap expected(10 * c.cell, 7 * c.cell);
        clear_bitmap(expected);
        const float minLength = 0.25f * c.trunk / 8;
        for (int row = 0; row < kRows; row++) {
            for (int column = 0; column < kColumns; column++) {
                const int x = column * c.cell, y = row * c.cell;
                set_clip_rect(expected, x, y, x + c.cell - 1, y + c.cell - 1);
                app.trays[0]
                    .GetPlant(column, row)
                    .Draw(expected, x + c.rootX, y + c.rootY, c.trunk, minLength, kDrawDepth);
                rect(expected, x, y, x + c.cell - 1, y + c.cell - 1, kColourWhite);
            }
        }
        EXPECT_EQ(DifferingInRegion(picture, 0, 0, expected, expected.bmp->w, expected.bmp->h), 0);
        // The bushy plant shows: its cell holds more than its frame and black.
        long plantPixels = 0;
        for (int y = 1; y < c.cell - 1; y++)
            for (int x = 1; x < c.cell - 1; x++)
                plantPixels += picture.At(kBushyColumn * c.cell + x, kBushyRow * c.cell + y) != 0;
        EXPECT_GT(plantPixels, (c.cell - 2) * (c.cell - 2) / 8);
    }
}

// The largest picture there is, of the bushiest plant; how long it takes is for the
// benchmarks, here it only has to come out whole.
TEST(ToolRender, LargestPictureOfTheBushiestPlantIsWritten) {
    ScopedWorkDir dir;
    WriteTray("bushy.plt", SeededTrays(kSeedOf2026)[kBushyTray]);
    const std::string at = std::to_string(kBushyColumn) + "," + std::to_string(kBushyRow);
    const ToolRun run =
        RunTool({"render", "bushy.plt", "--cell", at, "--size", "16384x16384", "-o", "big.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture header;
    ASSERT_TRUE(ReadPng("big.png", &header, true));
    EXPECT_EQ(header.width, 16384);
    EXPECT_EQ(header.height, 16384);
}

}  // namespace
