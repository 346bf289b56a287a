// Progress: the steps that long operations report, and the marks the shell paints for them.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plant_fixtures.h"
#include "plants/breeding.h"
#include "shell/app.h"
#include "shell/machine/progress_painters.h"
#include "test_support.h"
#include "trays/plant_tray.h"

namespace {

// True when the screen holds exactly the pixels of picture.
bool ScreenHolds(BITMAP* picture, BITMAP* scratch) {
    // The screen is copied to a memory bitmap first, because rows of video memory can't be read
    // through line pointers on every driver.
    blit(screen, scratch, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    // Rounds the depth up to whole bytes, so 15 bits give (15 + 7) / 8 = 2. Both bitmaps must have
    // the screen's depth for the rows to compare.
    const size_t bytes = static_cast<size_t>(SCREEN_W) * ((bitmap_color_depth(screen) + 7) / 8);
    for (int y = 0; y < SCREEN_H; y++)
        if (std::memcmp(picture->line[y], scratch->line[y], bytes) != 0) return false;
    return true;
}

// Red grows with x and green with y, while the constant blue keeps every block from being black,
// so a black bar shows against all of it.
void PaintPattern(BITMAP* bmp) {
    for (int y = 0; y < SCREEN_H; y += 10)
        for (int x = 0; x < SCREEN_W; x += 10)
            rectfill(bmp, x, y, x + 9, y + 9, makecol(x * 255 / SCREEN_W, y * 255 / SCREEN_H, 99));
}

}  // namespace

TEST(Progress, RandomiseReportsEachPlantOnceItIsMade) {
    // The default tray draws its plants from the same seed, so Randomise must repeat them entry by
    // entry.
    srand(5);
    PlantTray expected;
    PlantTray tray = NumberedBareTray();
    const PlantTray stubs = tray;
    std::vector<int> steps;
    srand(5);
    tray.Randomise([&](int step) {
        EXPECT_TRUE(tray.plants[step] == expected.plants[step]) << step;
        // The next entry must still be the old stub, which shows that the report comes before the
        // next plant is made. Step 69 has no next entry.
        if (step + 1 < kPlantsPerTray) {
            EXPECT_TRUE(tray.plants[step + 1] == stubs.plants[step + 1]) << step;
        }
        steps.push_back(step);
    });
    ASSERT_EQ(steps.size(), 70u);
    for (int i = 0; i < kPlantsPerTray; i++) EXPECT_EQ(steps[i], i);
}

TEST(Progress, BreedingReportsEachChildOnceItIsMade) {
    srand(99);
    const Plant one, two;
    // Every draw copies parent 1: two draws per chromosome, 128 per child.
    ConstantSource source(9);
    std::vector<int> steps;
    BreedChildren(one, two, [&](int step) {
        // An exact count, 128 after step 0 and 8960 after step 69, proves the child finished and
        // the next one not begun.
        EXPECT_EQ(ScriptedSource::Drawn(), 128u * (step + 1)) << step;
        steps.push_back(step);
    });
    ASSERT_EQ(steps.size(), 70u);
    for (int i = 0; i < kChildCount; i++) EXPECT_EQ(steps[i], i);
}

TEST(Progress, AppGrowsTheSameTraysWhetherOrNotItReports) {
    srand(21);
    const App quiet;
    std::vector<int> steps;
    srand(21);
    App reporting([&](int step) { steps.push_back(step); });
    // An App given a callback leaves the other trays and the clipboard to this call, so it must
    // come before the comparison and go on from the same random stream.
    MakeLaterPlants(reporting);
    for (int t = 0; t < kTrayCount; t++)
        EXPECT_TRUE(reporting.trays[t].plants == quiet.trays[t].plants) << t;
    EXPECT_TRUE(reporting.clipboard == quiet.clipboard);
    // Only tray 0 reports: its sweep leaves the screen black, where the bars of the others
    // would paint black on black.
    ASSERT_EQ(steps.size(), 70u);
    for (size_t i = 0; i < steps.size(); i++) EXPECT_EQ(steps[i], static_cast<int>(i)) << i;
}

// Each reported cell already holds its final picture, framed, on the fast and plain paths.
TEST(Progress, TrayDrawReportsEveryCellInReadingOrderOnceDrawn) {
    srand(33);
    const PlantTray tray;
    TestBitmap expected(800, 600);
    for (int i = 0; i < kPlantsPerTray; i++) DrawCell(expected, tray.plants[i], i % 10, i / 10);
    for (int depth : {32, 16}) {
        set_color_depth(depth);
        TestBitmap reference(800, 600, depth), actual(800, 600, depth);
        // blit converts the expected picture to the depth under test.
        blit(expected, reference, 0, 0, 0, 0, 800, 600);
        std::vector<int> steps;
        tray.Draw(actual, [&](int step) {
            // With 80-pixel cells, step 23 is column 3, row 2, so its corner is at 240, 160.
            const int x = step % kColumns * kCellSize, y = step / kColumns * kCellSize;
            long differing = 0;
            for (int py = y; py < y + kCellSize; py++)
                for (int px = x; px < x + kCellSize; px++)
                    differing += getpixel(actual, px, py) != getpixel(reference, px, py);
            EXPECT_EQ(differing, 0) << "cell " << step << " at " << depth << " bits";
            steps.push_back(step);
        });
        // Restored before the assertion, since a failing ASSERT leaves the test and later tests
        // would inherit the 16-bit depth.
        set_color_depth(32);
        ASSERT_EQ(steps.size(), 70u);
        for (int i = 0; i < kPlantsPerTray; i++) EXPECT_EQ(steps[i], i);
    }
}

TEST(ProgressPainters, BarLeavesWhatAWholeFillWouldAfterEveryStep) {
    REQUIRE_SCREEN();
    ASSERT_EQ(SCREEN_W, 800);
    BITMAP* picture = create_bitmap(SCREEN_W, SCREEN_H);
    BITMAP* scratch = create_bitmap(SCREEN_W, SCREEN_H);
    // One bar serves all the sweeps, so its step 0 has to start afresh even after the sweep that
    // stops at step 30, with black up to column 347.
    ProgressBar bar;
    // A whole sweep, a second one over a fresh picture, and one cut short and begun again.
    const int sweeps[][2] = {{0, 69}, {0, 69}, {0, 30}, {0, 69}};
    for (const auto& sweep : sweeps) {
        PaintPattern(picture);
        blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        for (int step = sweep[0]; step <= sweep[1]; step++) {
            bar(step);
            // The right edge is inclusive: step 0 already blackens column 0, and step 69 asks for
            // column 800, which clipping cuts off.
            rectfill(picture, 0, 0, step * SCREEN_W / 69, SCREEN_H - 1, 0);
            ASSERT_TRUE(ScreenHolds(picture, scratch)) << "step " << step;
        }
    }
    // The right edges the bar is known by, on an 800-wide screen.
    const struct { int step, edge; } edges[] = {{0, 0}, {1, 11}, {2, 23}, {34, 394}, {68, 788}};
    // Step 34 gives 34 * 800 / 69 = 394, rounded down. Step 69 is left out because no pixel
    // remains to its right.
    for (const auto& e : edges) {
        clear_to_color(screen, makecol(255, 255, 255));
        ProgressBar fresh;
        for (int step = 0; step <= e.step; step++) fresh(step);
        EXPECT_EQ(getpixel(screen, e.edge, 0), 0) << e.step;
        EXPECT_EQ(getpixel(screen, e.edge, SCREEN_H - 1), 0) << e.step;
        EXPECT_NE(getpixel(screen, e.edge + 1, 0), 0) << e.step;
    }
    destroy_bitmap(scratch);
    destroy_bitmap(picture);
}

TEST(ProgressPainters, TrayDrawWhitensTheCellsOneAfterAnother) {
    REQUIRE_SCREEN();
    clear_to_color(screen, 0);
    srand(34);
    const PlantTray tray;
    TestBitmap bmp(800, 600);
    // The tray is drawn into bmp while the callback paints the screen. A failing ASSERT inside the
    // callback ends only that call, not the test.
    tray.Draw(bmp, [](int step) {
        PaintFinishedCell(step);
        const int x = step % kColumns * kCellSize, y = step / kColumns * kCellSize;
        for (int py : {y, y + 40, y + kCellSize - 1})
            for (int px : {x, x + 40, x + kCellSize - 1})
                ASSERT_EQ(getpixel(screen, px, py), kColourWhite) << step;
        // The next cell is still untouched.
        if (step + 1 < kPlantsPerTray) {
            const int next = step + 1;
            EXPECT_EQ(getpixel(screen, next % kColumns * kCellSize + 40,
                               next / kColumns * kCellSize + 40),
                      0)
                << step;
        }
    });
    // A stride of 7 shares no factor with the 80-pixel cell, so the probes fall at different
    // offsets from cell to cell.
    for (int y = 0; y < kGridHeight; y += 7)
        for (int x = 0; x < kGridWidth; x += 7)
            ASSERT_EQ(getpixel(screen, x, y), kColourWhite) << x << "," << y;
    // The strip below the grid belongs to no cell and must keep the black it was cleared to.
    EXPECT_EQ(getpixel(screen, 5, kGridHeight + 5), 0);
}
