// The tray: clamped cells, random refill and drawing.
#include <gtest/gtest.h>

#include "plant_fixtures.h"
#include "trays/plant_tray.h"

TEST(PlantTray, CellsAreClampedToTheGrid) {
    PlantTray tray = NumberedBareTray();
    struct Case {
        int column, row, entry;
    };
    const Case cases[] = {{-5, 3, 30}, {10, 7, 69}, {0, 0, 0},
                          {9, 6, 69},  {12, -1, 9}, {3, 100, 63}};
    for (const Case& c : cases)
        EXPECT_EQ(tray.GetPlant(c.column, c.row).chromosomes[0].angle, c.entry)
            << c.column << "," << c.row;

    Plant marked = BarePlant();
    marked.chromosomes[0].red = 77;
    tray.SetPlant(12, -1, marked);
    EXPECT_TRUE(tray.plants[9] == marked);
    EXPECT_TRUE(tray.GetPlant(9, 0) == marked);
}

TEST(PlantTray, RandomiseMakesSeventyPlantsInOrder) {
    for (size_t startSize : {size_t(0), size_t(3), size_t(70), size_t(75)}) {
        PlantTray tray = NumberedBareTray();
        tray.plants.resize(std::min<size_t>(startSize, 70));
        while (tray.plants.size() < startSize) tray.plants.push_back(BarePlant());
        srand(99);
        tray.Randomise();
        ASSERT_EQ(tray.plants.size(), 70u) << startSize;
        // Nothing but the 70 plants, one after another, may draw from the source.
        srand(99);
        for (int i = 0; i < kPlantsPerTray; i++) {
            Plant expected;
            EXPECT_TRUE(tray.plants[i] == expected) << "entry " << i << " from " << startSize;
        }
    }
}

TEST(PlantTray, DrawFramesEveryCellAndRestoresTheClip) {
    PlantTray tray = NumberedBareTray();
    TestBitmap b(800, 600);
    set_clip_rect(b, 10, 10, 20, 20);
    tray.Draw(b);
    EXPECT_EQ(b.bmp->cl, 0);
    EXPECT_EQ(b.bmp->ct, 0);
    EXPECT_EQ(b.bmp->cr, 800);
    EXPECT_EQ(b.bmp->cb, 600);
    // Neighbouring frames make two-pixel lines; the status area stays black.
    for (int y : {0, 79, 80, 300, 559})
        for (int x : {0, 79, 80, 400, 799}) EXPECT_EQ(getpixel(b, x, y), -1) << x << "," << y;
    EXPECT_EQ(getpixel(b, 40, 40), 0);
    EXPECT_EQ(getpixel(b, 400, 560), 0);
    EXPECT_EQ(getpixel(b, 0, 599), 0);
}

TEST(PlantTray, BranchesLeavingACellAreCutAtItsEdges) {
    PlantTray tray = NumberedBareTray();
    Plant empty = BarePlant();
    empty.chromosomes[0].lengthScale = 0.0f;
    for (Plant& p : tray.plants) p = empty;
    // A long chain straight up out of cell (3, 1) and a sideways one out of cell (5, 4).
    Plant tall = BarePlant();
    SetGene(tall, 0, 0.99f, 0.0f, 0, 0, 0, {0});
    tray.SetPlant(3, 1, tall);
    Plant wide = BarePlant();
    SetGene(wide, 0, 0.99f, 64.0f, 0, 0, 0, {1});
    SetGene(wide, 1, 0.99f, 0.0f, 0, 0, 0, {1});
    tray.SetPlant(5, 4, wide);
    TestBitmap b(800, 600);
    tray.Draw(b);
    // Each chain reaches its own cell's edge, just inside the frame.
    EXPECT_EQ(getpixel(b, 279, 81), makecol(0, 192, 0));
    EXPECT_EQ(getpixel(b, 478, 389), makecol(0, 192, 0));
    // Nothing but frames anywhere else.
    set_clip_rect(b, 0, 0, 799, 599);
    rectfill(b, 241, 81, 318, 158, 0);
    rectfill(b, 401, 321, 478, 398, 0);
    for (int row = 0; row < kRows; row++)
        for (int column = 0; column < kColumns; column++)
            rect(b, column * 80, row * 80, column * 80 + 79, row * 80 + 79, 0);
    EXPECT_TRUE(LitPixels(b).empty());
}
