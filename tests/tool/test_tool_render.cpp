// plant-tool render: its pictures against what the program itself draws into its bitmaps.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "pictures/plant_picture.h"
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
        std::filesystem::create_directory(kSaveDirectory);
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
// The lines widen by default with the picture, a pixel for each 800 x 600, rounded.
TEST_F(ProgramPictures, CellAtOtherSizesGrowsWithTheWidth) {
    struct Case {
        const char* size;
        int width, height;
        int rootX, rootY, length;
        float minLength;
        const char* lineWidth;  // as given, or nullptr for the default
        int linesOf;
    };
    const Case cases[] = {
        {"1600x1200", 1600, 1200, 800, 900, 120, 3.0f, nullptr, 2},
        {"1234x999", 1234, 999, 617, 749, 92, 2.31375f, nullptr, 2},
        {"400x1000", 400, 1000, 200, 750, 30, 0.75f, nullptr, 1},
        {"1000x700", 1000, 700, 500, 525, 75, 1.875f, nullptr, 1},
        {"1600x1200", 1600, 1200, 800, 900, 120, 3.0f, "1", 1},
        {"400x1000", 400, 1000, 200, 750, 30, 0.75f, "5", 5},
    };
    const Plant plant = app.trays[0].GetPlant(kBushyColumn, kBushyRow);
    const std::string at = std::to_string(kBushyColumn) + "," + std::to_string(kBushyRow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<std::string> words = {"render", "Save/Tray0.plt", "--cell", at,
                                          "--size", c.size,           "-o",     "cell.png"};
        if (c.lineWidth) words.insert(words.end(), {"--line-width", c.lineWidth});
        const ToolRun run = RunTool(words);
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture;
        ASSERT_TRUE(ReadPng("cell.png", &picture));
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        TestBitmap expected(c.width, c.height);
        plant.Draw(expected, c.rootX, c.rootY, c.length, c.minLength, kDrawDepth, c.linesOf);
        EXPECT_EQ(DifferingInRegion(picture, 0, 0, expected, c.width, c.height), 0);
    }
}

// Twice the cell size: every plant twice as large in lines two pixels wide (or as asked),
// still one-pixel frames.
TEST_F(ProgramPictures, TrayAtTwiceTheSizeDrawsEveryCellTwiceAsLarge) {
    const struct {
        std::vector<std::string> lineWidth;
        int linesOf;
    } cases[] = {{{}, 2}, {{"--line-width", "1"}, 1}, {{"--line-width=3"}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linesOf);
        std::vector<std::string> words = {"render", "Save/Tray0.plt", "--size", "1600x1120",
                                          "-o",     "t.png"};
        words.insert(words.end(), c.lineWidth.begin(), c.lineWidth.end());
        const ToolRun run = RunTool(words);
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
                app.trays[0]
                    .GetPlant(column, row)
                    .Draw(expected, x + 78, y + 138, 16, 0.5f, 16, c.linesOf);
                rect(expected, x, y, x + 159, y + 159, kColourWhite);
            }
        }
        EXPECT_EQ(DifferingInRegion(picture, 0, 0, expected, 1600, 1120), 0);
    }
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

// Where the plant's pixels lie: the box around every pixel that is not black.
struct Ink {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

Ink InkOf(const Picture& picture) {
    Ink ink;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++)
            if (picture.At(x, y) != 0) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

Picture PictureOf(BITMAP* bitmap) {
    Picture picture;
    picture.width = bitmap->w;
    picture.height = bitmap->h;
    for (int y = 0; y < bitmap->h; y++)
        for (int x = 0; x < bitmap->w; x++) {
            const int c = getpixel(bitmap, x, y);
            picture.pixels.push_back(getr32(c) << 16 | getg32(c) << 8 | getb32(c));
        }
    return picture;
}

// Every pixel inside the margin, and the plant filling the room between the margins along one
// side at least.
void ExpectFitted(const Picture& picture) {
    const int margin = FitMargin(picture.width, picture.height);
    const Ink ink = InkOf(picture);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    EXPECT_GE(ink.left, margin);
    EXPECT_GE(ink.top, margin);
    EXPECT_LT(ink.right, picture.width - margin);
    EXPECT_LT(ink.bottom, picture.height - margin);
    const double across = (ink.right - ink.left + 1.0) / (picture.width - 2 * margin);
    const double down = (ink.bottom - ink.top + 1.0) / (picture.height - 2 * margin);
    EXPECT_GT(std::max(across, down), 0.9) << across << " across, " << down << " down";
}

// The bushiest plant of the corpus, which the enlarged view's placement runs off the top of
// a wide picture, fitted by the tool at several shapes.
TEST_F(ProgramPictures, FitKeepsTheBushiestPlantInsideTheMargin) {
    const std::string at = std::to_string(kBushyColumn) + "," + std::to_string(kBushyRow);
    for (const char* size : {"800x600", "1000x250", "300x900", "120x90"}) {
        SCOPED_TRACE(size);
        const ToolRun run = RunTool(
            {"render", "Save/Tray0.plt", "--cell", at, "--fit", "--size", size, "-o", "fit.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture;
        ASSERT_TRUE(ReadPng("fit.png", &picture));
        ExpectFitted(picture);
    }
    // Without --fit the same plant leaves the picture: the case --fit is for.
    const ToolRun run =
        RunTool({"render", "Save/Tray0.plt", "--cell", at, "--size", "1000x250", "-o", "cell.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture picture;
    ASSERT_TRUE(ReadPng("cell.png", &picture));
    EXPECT_EQ(InkOf(picture).top, 0);
}

// Every plant of the corpus' trays fits, the small and the lopsided ones too.
TEST(ToolRenderFit, EveryPlantOfATrayFits) {
    const auto trays = SeededTrays(kSeedOf2026);
    for (int tray : {kBushyTray, 2}) {
        for (int cell = 0; cell < kPlantsPerTray; cell++) {
            SCOPED_TRACE("tray " + std::to_string(tray) + " cell " + std::to_string(cell));
            const Plant& plant = trays[tray][cell];
            PlantPlacement at;
            ASSERT_TRUE(FitPlacement(plant, 200, 150, FitMargin(200, 150), 1, &at));
            TestBitmap bitmap(200, 150);
            plant.Draw(bitmap, at.rootX, at.rootY, at.length, at.minLength, kDrawDepth);
            const Picture picture = PictureOf(bitmap);
            // A plant whose trunk alone shows fills nothing but a line.
            if (InkOf(picture).right < 0) continue;
            ExpectFitted(picture);
        }
    }
}

// A plant too large to walk is bounded by its reach tables instead: never outside the margin,
// though it may fill less of the room.
TEST(ToolRenderFit, APlantPastTheMeasuringBudgetStaysInside) {
    const Plant plant = SeededTrays(kSeedOf2026)[kBushyTray][kBushyColumn + kBushyRow * kColumns];
    for (long budget : {1L, 1000L}) {
        SCOPED_TRACE(budget);
        PlantPlacement at;
        ASSERT_TRUE(FitPlacement(plant, 400, 300, FitMargin(400, 300), 1, &at, budget));
        TestBitmap bitmap(400, 300);
        plant.Draw(bitmap, at.rootX, at.rootY, at.length, at.minLength, kDrawDepth);
        const Picture picture = PictureOf(bitmap);
        const Ink ink = InkOf(picture);
        const int margin = FitMargin(400, 300);
        EXPECT_GE(ink.left, margin);
        EXPECT_GE(ink.top, margin);
        EXPECT_LT(ink.right, 400 - margin);
        EXPECT_LT(ink.bottom, 300 - margin);
        EXPECT_GT(ink.bottom - ink.top, 300 / 3);
    }
}

TEST(ToolRenderFit, FitNeedsACell) {
    ScopedWorkDir dir;
    const ToolRun run = RunTool({"render", "t.plt", "--fit", "-o", "x.png"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--fit scales one plant: give its cell (--cell C,R)"), std::string::npos)
        << run.err;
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
