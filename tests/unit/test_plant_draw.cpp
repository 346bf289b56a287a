// The plain recursive drawing: segments, order, colours, cut-offs and damaged genomes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "plant_fixtures.h"
#include "plants/plant.h"

using Pixels = std::vector<std::pair<int, int>>;

static Pixels Column(int x, int yFrom, int yTo) {
    Pixels p;
    for (int y = yFrom; y <= yTo; y++) p.push_back({x, y});
    return p;
}

TEST(PlantDraw, OneSegmentTrunk) {
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 0.0f, 10, 20, 30, {});
    TestBitmap b(100, 100);
    p.Draw(b, 50, 90, 40, 0.25f, 16);
    // Straight up, 20 long: both end points are drawn.
    EXPECT_EQ(LitPixels(b), Column(50, 70, 90));
    EXPECT_EQ(getpixel(b, 50, 80), makecol(10, 212, 30));
}

TEST(PlantDraw, QuarterTurnEndsJustAboveItsRow) {
    // 64 units is not exactly a right angle in single precision: the end point's y
    // is 49.9999962, which truncates to 49.
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 64.0f, 0, 0, 0, {});
    TestBitmap b(100, 100);
    p.Draw(b, 10, 50, 40, 0.25f, 16);
    EXPECT_NE(getpixel(b, 30, 49), 0);
    EXPECT_EQ(getpixel(b, 30, 50), 0);
    EXPECT_NE(getpixel(b, 10, 50), 0);
}

TEST(PlantDraw, ChainStopsWhenLengthReachesMinLength) {
    // Lengths 32, 16, 8, 4, 2; the next would be exactly 1.0 = minLength and is not drawn.
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 0.0f, 10, 0, 0, {0});
    TestBitmap b(100, 100);
    p.Draw(b, 50, 90, 64, 1.0f, 16);
    EXPECT_EQ(LitPixels(b), Column(50, 28, 90));
    // Each segment adds 10 to red; a joint pixel belongs to the later segment.
    EXPECT_EQ(getpixel(b, 50, 90), makecol(10, 192, 0));
    EXPECT_EQ(getpixel(b, 50, 58), makecol(20, 192, 0));
    EXPECT_EQ(getpixel(b, 50, 28), makecol(50, 192, 0));
}

TEST(PlantDraw, DepthLimitsTheChain) {
    struct Case {
        int depth;
        int topY;  // -1: nothing drawn
    };
    const Case cases[] = {{-3, -1}, {0, -1}, {1, 58}, {3, 34}, {16, 28}};
    for (const Case& c : cases) {
        Plant p = BarePlant();
        SetGene(p, 0, 0.5f, 0.0f, 10, 0, 0, {0, 0});
        TestBitmap b(100, 100);
        p.Draw(b, 50, 90, 64, 1.0f, c.depth);
        EXPECT_EQ(LitPixels(b), c.topY < 0 ? Pixels{} : Column(50, c.topY, 90))
            << "depth " << c.depth;
    }
}

TEST(PlantDraw, ColoursClampAndChildrenInheritTheClampedValue) {
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 0.0f, -5, 64, 300, {1});
    SetGene(p, 1, 0.5f, 0.0f, 7, -10, -1, {});
    TestBitmap b(100, 100);
    p.Draw(b, 50, 90, 64, 1.0f, 16);
    EXPECT_EQ(getpixel(b, 50, 80), makecol(0, 255, 255));
    // 255 - 10, not 256 - 10; 0 + 7, not -5 + 7.
    EXPECT_EQ(getpixel(b, 50, 50), makecol(7, 245, 254));
}

TEST(PlantDraw, LaterSiblingCoversEarlierAndSubtreesComeFirst) {
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 0.0f, 0, 0, 0, {1, 2});
    SetGene(p, 1, 0.5f, 0.0f, 100, 0, 0, {3});
    SetGene(p, 2, 0.5f, 0.0f, 0, 0, 100, {});
    // Chromosome 3 continues chromosome 1 above chromosome 2's tip, so it stays visible.
    SetGene(p, 3, 0.5f, 0.0f, 0, 50, 0, {});
    TestBitmap b(100, 100);
    p.Draw(b, 50, 90, 64, 1.0f, 16);
    EXPECT_EQ(getpixel(b, 50, 50), makecol(0, 192, 100));
    EXPECT_EQ(getpixel(b, 50, 42), makecol(0, 192, 100));
    EXPECT_EQ(getpixel(b, 50, 40), makecol(100, 242, 0));
}

TEST(PlantDraw, StartPointTruncatesTowardZero) {
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 0.0f, 0, 0, 0, {});
    TestBitmap b(20, 40);
    p.chromosomes[0].Draw(b, -0.7f, 30.9f, 20.0f, 0.0f, 0, 192, 0, 0.25f, 16, &p);
    // x -0.7 becomes 0 (floor would give -1, off the bitmap); y 30.9 becomes 30.
    EXPECT_EQ(LitPixels(b), Column(0, 20, 30));
}

TEST(PlantDraw, CutOffsAndDamagedValuesDrawNothingBelowThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float lengthScale;
        float angle;
    };
    // The trunk is drawn; chromosome 1 carries the odd value and must draw nothing,
    // and its child, chromosome 2, must not be reached.
    const Case cases[] = {
        {"NaN lengthScale", nan, 0.0f},    {"negative lengthScale", -0.5f, 0.0f},
        {"NaN angle", 0.5f, nan},          {"infinite angle", 0.5f, inf},
        {"huge lengthScale", 1e30f, 0.0f}, {"end point past 2^24", 1e6f, 0.0f},
    };
    for (const Case& c : cases) {
        Plant p = BarePlant();
        SetGene(p, 0, 0.5f, 0.0f, 0, 0, 0, {1});
        SetGene(p, 1, c.lengthScale, c.angle, 0, 0, 0, {2});
        SetGene(p, 2, 0.00001f, 0.0f, 0, 0, 0, {});
        TestBitmap b(100, 100);
        p.Draw(b, 50, 90, 64, 1.0f, 16);
        EXPECT_EQ(LitPixels(b), Column(50, 58, 90)) << c.name;
    }
}

TEST(PlantDraw, ChildIndicesOutsideThePlantAreLeftOut) {
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 0.0f, 0, 0, 0, {-1, 64, INT_MAX, INT_MIN, 1});
    SetGene(p, 1, 0.5f, 0.0f, 0, 0, 0, {});
    TestBitmap b(100, 100);
    p.Draw(b, 50, 90, 64, 1.0f, 16);
    EXPECT_EQ(LitPixels(b), Column(50, 42, 90));
}

TEST(PlantDraw, ExtremeColourChangesStayDefined) {
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 0.0f, INT_MAX, INT_MIN, INT_MAX, {1});
    SetGene(p, 1, 0.5f, 0.0f, INT_MAX, INT_MAX, INT_MIN, {});
    TestBitmap b(100, 100);
    p.Draw(b, 50, 90, 64, 1.0f, 16);
    EXPECT_EQ(getpixel(b, 50, 80), makecol(255, 0, 255));
    EXPECT_EQ(getpixel(b, 50, 50), makecol(255, 255, 0));
}

TEST(PlantDraw, ClipRectangleCutsTheDrawing) {
    Plant p = BarePlant();
    SetGene(p, 0, 0.5f, 0.0f, 0, 0, 0, {});
    TestBitmap b(100, 100);
    set_clip_rect(b, 0, 75, 99, 85);
    p.Draw(b, 50, 90, 40, 0.25f, 16);
    EXPECT_EQ(LitPixels(b), Column(50, 75, 85));
}
