// The fast drawing against the plain recursion: the same pixels on every bitmap and genome.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "pictures/plant_picture.h"
#include "plants/breeding.h"
#include "plants/fast_draw.h"
#include "plants/length_count.h"
#include "plants/line_raster.h"
#include "plants/plant.h"
#include "test_support.h"
#include "trays/plant_tray.h"

namespace {

// Rows of two bitmaps of one size and depth that differ, compared byte for byte.
long DifferingBytesRows(BITMAP* a, BITMAP* b) {
    const size_t bytes = static_cast<size_t>(a->w) * ((bitmap_color_depth(a) + 7) / 8);
    long rows = 0;
    for (int y = 0; y < a->h; y++)
        if (std::memcmp(a->line[y], b->line[y], bytes) != 0) rows++;
    return rows;
}

// A background that is not black, so pixels the plant must leave alone are checked too.
void PaintBackground(BITMAP* bmp) {
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++)
            putpixel(bmp, x, y, makecol((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255));
}

// Keeps the colour depth that makecol works in for one scope.
struct ColourDepth {
    explicit ColourDepth(int depth) { set_color_depth(depth); }
    ~ColourDepth() { set_color_depth(32); }
};

Plant::Chromosome Gene(int red, int green, int blue, float lengthScale, float angle,
                       std::vector<int> children) {
    Plant::Chromosome c;
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.lengthScale = lengthScale;
    c.angle = angle;
    c.children = std::move(children);
    return c;
}

Plant RandomPlant(int seed) {
    srand(seed);
    return Plant();
}

// Plants with more segments take the plain recursion too long for a quick test.
constexpr uint64_t kMostSegments = 150000;

// A plant bred for bushiness: each generation the two plants with the most segments among
// those still cheap to draw plainly become the parents of the next.
Plant BredPlant(int seed, int generations) {
    srand(seed);
    std::vector<Plant> plants;
    for (int i = 0; i < kPlantsPerTray; i++) plants.push_back(Plant());
    for (int g = 0; g < generations; g++) {
        int best[2] = {0, 1};
        uint64_t most[2] = {0, 0};
        for (int i = 0; i < kPlantsPerTray; i++) {
            const uint64_t n =
                CountSegmentsByLength(plants[i], 60, 1.5f, kDrawDepth, kMostSegments);
            if (n >= kMostSegments) continue;
            if (n > most[0]) {
                most[1] = most[0], best[1] = best[0];
                most[0] = n, best[0] = i;
            } else if (n > most[1]) {
                most[1] = n, best[1] = i;
            }
        }
        plants = BreedChildren(plants[best[0]], plants[best[1]]);
    }
    return plants[0];
}

// Chromosome 0 and 1 name themselves and each other, repeatedly.
Plant RepeatedChildren(float scale0, float scale1) {
    Plant p = RandomPlant(11);
    p.chromosomes[0] = Gene(20, 0, -10, scale0, 5.0f, {1, 0, 1, 1, 0});
    p.chromosomes[1] = Gene(-5, 30, 0, scale1, -20.0f, {1, 0, 1});
    return p;
}

// Colour changes that push every component past both ends of 0 to 255.
Plant ClampedColours() {
    Plant p = RandomPlant(12);
    p.chromosomes[0] = Gene(300, 64, -400, 0.9f, 0.0f, {2, 3});
    p.chromosomes[2] = Gene(-64, -300, 500, 0.85f, 30.0f, {3, 2});
    p.chromosomes[3] = Gene(64, 64, 64, 0.8f, -40.0f, {2});
    return p;
}

// Turns far past a whole turn either way, without ever being reduced.
Plant TurnsPastAFullTurn() {
    Plant p = RandomPlant(13);
    p.chromosomes[0] = Gene(0, 0, 0, 0.9f, 300.0f, {4, 5, 4});
    p.chromosomes[4] = Gene(10, -10, 5, 0.8f, -700.0f, {5, 4});
    p.chromosomes[5] = Gene(-10, 10, 20, 0.75f, 1000.5f, {4, 5});
    return p;
}

// Nearly undiminished branches that run far outside any cell.
Plant LeavesTheCell() {
    Plant p = RandomPlant(14);
    p.chromosomes[0] = Gene(0, 0, 0, 0.99997711f, 64.0f, {6, 6, 7});
    p.chromosomes[6] = Gene(5, -5, 0, 0.99f, 10.0f, {6, 7});
    p.chromosomes[7] = Gene(-5, 5, 9, 0.98f, -90.0f, {6});
    return p;
}

// Five distinct children everywhere and almost no shrinking: the cell fills, and its last
// pixels are decided by deep segments that pass close to many others.
Plant FiveChildren(int seed) {
    Plant p = RandomPlant(seed);
    for (Plant::Chromosome& c : p.chromosomes) {
        c.lengthScale = 0.97f + 0.03f * static_cast<float>(rand() % 1000) / 1000.0f;
        c.children.clear();
        while (c.children.size() < 5) {
            const int k = rand() % kChromosomeCount;
            if (std::find(c.children.begin(), c.children.end(), k) == c.children.end())
                c.children.push_back(k);
        }
    }
    return p;
}

// Branches that halve, or shrink a float's width less, down to the cell's smallest length:
// the last segments lie right at the edge of being drawn.
Plant HalvingToTheEnd() {
    Plant p = RandomPlant(15);
    p.chromosomes[0] = Gene(0, 0, 0, 1.0f, 0.0f, {1, 2});
    p.chromosomes[1] = Gene(30, -20, 0, 0.5f, 40.0f, {1, 2});
    p.chromosomes[2] = Gene(-30, 20, 9, std::nextafter(0.5f, 1.0f), -40.0f, {2, 1});
    return p;
}

// A damaged file's values: NaN and infinite factors and turns, huge lengths and turns,
// indices outside the plant, colour changes that overflow an int sum.
Plant Damaged(int kind) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Plant p = RandomPlant(20 + kind);
    p.chromosomes[0].children = {8, 9, 10, 11, -1, 64, 1000, std::numeric_limits<int>::min(), 9};
    switch (kind) {
        case 0:
            p.chromosomes[8] = Gene(0, 0, 0, nan, 0.0f, {8, 9});
            p.chromosomes[9] = Gene(0, 0, 0, 0.9f, nan, {9});
            p.chromosomes[10] = Gene(0, 0, 0, inf, 3.0f, {10});
            p.chromosomes[11] = Gene(0, 0, 0, -inf, inf, {11});
            break;
        case 1:
            // Lines a million pixels long cost the plain recursion a million steps each.
            p.chromosomes[8] = Gene(0, 0, 0, 1e30f, 0.0f, {8});
            p.chromosomes[9] = Gene(0, 0, 0, 2e5f, 7.0f, {10, 8});
            p.chromosomes[10] = Gene(0, 0, 0, 1e-30f, 0.0f, {10});
            p.chromosomes[11] = Gene(0, 0, 0, 0.9f, 1e20f, {11});
            break;
        default:
            p.chromosomes[8] =
                Gene(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max(), 0.9f, 12.0f, {8, 9});
            p.chromosomes[9] = Gene(0, 0, 0, -0.9f, 20.0f, {9, 11});
            p.chromosomes[10] = Gene(0, 0, 0, 40.0f, -3.0f, {10});
            p.chromosomes[11] = Gene(0, 0, 0, 1.2f, 5e7f, {11, 9});
            break;
    }
    return p;
}

// A spiral with a chain below it whose length factor is near the largest float: the chain
// never draws, but its bounds overflow a double within a few levels.
Plant SpiralOverAHugeChain(float scale) {
    Plant p = RandomPlant(21);
    p.chromosomes[0] = Gene(10, -20, 30, 0.9f, 20.0f, {0, 1});
    p.chromosomes[1] = Gene(0, 0, 0, scale, 0.0f, {1});
    return p;
}

// The huge factor on the trunk itself, naming itself.
Plant HugeChainAlone() {
    Plant p = RandomPlant(22);
    p.chromosomes[0] = Gene(0, 0, 0, 3e38f, 20.0f, {0});
    return p;
}

// Factors of 0 that leave segments of length 0, which a negative minLength still draws.
Plant ZeroFactors() {
    Plant p = RandomPlant(23);
    p.chromosomes[0] = Gene(0, 0, 0, 4.46e-7f, 23.35f, {47, 2, 0});
    p.chromosomes[2] = Gene(20, -20, 0, 0.0f, 30.0f, {2, 3});
    p.chromosomes[3] = Gene(-20, 20, 10, 0.5f, -40.0f, {3});
    return p;
}

struct View {
    const char* name;
    int width, height;
    int x, y, length;
    float minLength;
};

// A tray cell inside a larger bitmap, the enlarged view, and a view zoomed 160 times.
const View kCell = {"cell",           160,           160, 80 + kCellRootX, 80 + kCellRootY,
                    kCellTrunkLength, kCellMinLength};
const View kEnlarged = {"enlarged", 800, 600, 400, 450, 60, 1.5f};
const View kZoomed = {"zoomed", 800, 600, 320, 5020, 9600, 1.5f};
const View kZoomed16 = {"zoomed 16 times", 800, 600, 300, 900, 960, 1.5f};
// A trunk of length 0 and thinnest branches below 0: every segment is drawn, even a point.
const View kNoTrunk = {"no trunk", 160, 160, 80 + kCellRootX, 80 + kCellRootY, 0, -16.0f};
const View kBelowZero = {
    "minLength below 0",        160,      160, 80 + kCellRootX, 80 + kCellRootY,
    kCellTrunkLength * 1000000, -2.3e-41f};
// A cell's plant rooted near the bitmap's corner, so its lines run to negative coordinates.
const View kCorner = {"near the corner", 160, 160, 15, 25, kCellTrunkLength, kCellMinLength};

// A clip rectangle as set_clip_rect takes it, edges included; the library clamps it.
struct Clip {
    const char* name;
    int x1, y1, x2, y2;
};

}  // namespace

TEST(FastDraw, LineCallbackVisitsThePixelsLineDraws) {
    struct Line {
        int x1, y1, x2, y2;
    };
    const Line lines[] = {
        {5, 5, 5, 5},      {3, 10, 40, 10},   {40, 10, 3, 10},   {20, -30, 20, 90},
        {-20, 5, 90, 61},  {90, 61, -20, 5},  {0, 0, 63, 17},    {63, 17, 0, 0},
        {10, 50, 13, -40}, {13, -40, 10, 50}, {-5, -5, -1, -30}, {70, 70, 200, 90},
        {30, 30, 31, 32},  {30, 30, 29, 28},  {8, 9, 52, 53},    {52, 9, 8, 53},
    };
    const Clip clips[] = {{"whole", 0, 0, 63, 63},
                          {"inside", 7, 9, 40, 33},
                          {"edge", 0, 20, 20, 63},
                          {"one pixel", 30, 30, 30, 30}};
    for (const Clip& clip : clips) {
        for (const Line& l : lines) {
            TestBitmap expected(64, 64), actual(64, 64);
            set_clip_rect(expected, clip.x1, clip.y1, clip.x2, clip.y2);
            set_clip_rect(actual, clip.x1, clip.y1, clip.x2, clip.y2);
            line(expected, l.x1, l.y1, l.x2, l.y2, makecol(255, 255, 255));
            do_line(actual, l.x1, l.y1, l.x2, l.y2, makecol(255, 255, 255),
                    [](BITMAP* bmp, int x, int y, int colour) {
                        if (x >= bmp->cl && x < bmp->cr && y >= bmp->ct && y < bmp->cb)
                            _putpixel32(bmp, x, y, colour);
                    });
            EXPECT_EQ(DifferingPixels(expected, actual), 0)
                << clip.name << " (" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
        }
    }
}

TEST(FastDraw, SamePixelsAsThePlainRecursion) {
    struct Case {
        std::string name;
        std::function<Plant()> plant;
        const View* view;
        int depth = kDrawDepth;
    };
    const std::vector<Case> cases = {
        {"random 1 in a cell", [] { return RandomPlant(1); }, &kCell},
        {"random 2 in a cell", [] { return RandomPlant(2); }, &kCell},
        {"random 3 enlarged", [] { return RandomPlant(3); }, &kEnlarged},
        {"random 13 zoomed", [] { return RandomPlant(13); }, &kZoomed},
        {"random 17 zoomed", [] { return RandomPlant(17); }, &kZoomed},
        {"bred 2 generations in a cell", [] { return BredPlant(5, 2); }, &kCell},
        {"bred 4 generations in a cell", [] { return BredPlant(6, 4); }, &kCell},
        {"bred 3 generations enlarged", [] { return BredPlant(7, 3); }, &kEnlarged},
        {"bred 2 generations zoomed", [] { return BredPlant(7, 2); }, &kZoomed16},
        {"repeated children in a cell", [] { return RepeatedChildren(0.6f, 0.5f); }, &kCell},
        {"repeated children zoomed", [] { return RepeatedChildren(0.3f, 0.35f); }, &kZoomed},
        {"clamped colours enlarged", ClampedColours, &kEnlarged},
        {"turns past a full turn enlarged", TurnsPastAFullTurn, &kEnlarged},
        {"turns past a full turn in a cell", TurnsPastAFullTurn, &kCell},
        {"five children everywhere in a cell", [] { return FiveChildren(31); }, &kCell, 8},
        {"five children everywhere near the corner", [] { return FiveChildren(32); }, &kCorner, 8},
        {"five children everywhere enlarged", [] { return FiveChildren(33); }, &kEnlarged, 6},
        {"halving down to the smallest length in a cell", HalvingToTheEnd, &kCell},
        {"leaves the cell", LeavesTheCell, &kCell},
        {"leaves the view", LeavesTheCell, &kZoomed},
        {"NaN and infinite values", [] { return Damaged(0); }, &kEnlarged},
        {"huge lengths and turns", [] { return Damaged(1); }, &kEnlarged},
        {"huge lengths zoomed", [] { return Damaged(1); }, &kZoomed},
        {"overflowing colours, negative and growing factors", [] { return Damaged(2); }, &kCell},
        {"a spiral over a chain of factors near 3.4e38 in a cell",
         [] { return SpiralOverAHugeChain(3.4e38f); }, &kCell},
        {"a spiral over a chain of factors near 3e38 enlarged",
         [] { return SpiralOverAHugeChain(3e38f); }, &kEnlarged},
        {"a trunk of factor 3e38 naming itself in a cell", HugeChainAlone, &kCell},
        {"a trunk of length 0", ZeroFactors, &kNoTrunk},
        {"segments of length 0 below a minLength under 0", ZeroFactors, &kBelowZero},
        {"depth 1 draws the trunk alone", [] { return BredPlant(9, 1); }, &kEnlarged, 1},
        {"depth 0 draws nothing", [] { return RandomPlant(9); }, &kEnlarged, 0},
        {"a depth beyond the tables", [] { return RepeatedChildren(0.6f, 0.5f); }, &kCell, 70},
    };
    struct Target {
        Clip clip;
        int depth;
    };
    // Every clip at 32 bits, and the whole bitmap at the other depths.
    const Target targets[] = {{{"whole bitmap", 0, 0, 10000, 10000}, 32},
                              {{"top left part", 0, 0, 117, 93}, 32},
                              {{"inside", 31, 44, 143, 129}, 32},
                              {{"bottom right edge", 77, 61, 10000, 10000}, 32},
                              {{"one row", 0, 80, 10000, 80}, 32},
                              {{"nothing", 50, 50, 49, 49}, 32},
                              {{"whole bitmap", 0, 0, 10000, 10000}, 24},
                              {{"whole bitmap", 0, 0, 10000, 10000}, 16},
                              {{"inside", 31, 44, 143, 129}, 15}};
    for (const Case& c : cases) {
        const Plant plant = c.plant();
        for (const Target& t : targets) {
            ColourDepth colours(t.depth);
            const View& v = *c.view;
            TestBitmap expected(v.width, v.height, t.depth), actual(v.width, v.height, t.depth);
            PaintBackground(expected);
            PaintBackground(actual);
            set_clip_rect(expected, t.clip.x1, t.clip.y1, t.clip.x2, t.clip.y2);
            set_clip_rect(actual, t.clip.x1, t.clip.y1, t.clip.x2, t.clip.y2);
            DrawPlantPlain(expected, plant, v.x, v.y, v.length, v.minLength, c.depth);
            plant.Draw(actual, v.x, v.y, v.length, v.minLength, c.depth);
            EXPECT_EQ(DifferingBytesRows(expected, actual), 0)
                << c.name << ", " << v.name << ", clip " << t.clip.name << ", " << t.depth
                << " bits";
            EXPECT_EQ(actual.bmp->cl, expected.bmp->cl);
            EXPECT_EQ(actual.bmp->cr, expected.bmp->cr);
            EXPECT_EQ(actual.bmp->ct, expected.bmp->ct);
            EXPECT_EQ(actual.bmp->cb, expected.bmp->cb);
        }
    }
}

// Wide lines: each pixel of a line grown to a square, the fast path's squares clipped to its
// tiles and skipped under later segments exactly as the plain recursion paints over them.
TEST(FastDraw, WideLinesSamePixelsAsThePlainRecursion) {
    const struct {
        const char* name;
        std::function<Plant()> plant;
        const View* view;
    } cases[] = {
        {"random 1 in a cell", [] { return RandomPlant(1); }, &kCell},
        {"random 3 enlarged", [] { return RandomPlant(3); }, &kEnlarged},
        {"random 13 zoomed", [] { return RandomPlant(13); }, &kZoomed},
        {"bred 3 generations enlarged", [] { return BredPlant(7, 3); }, &kEnlarged},
        {"repeated children zoomed", [] { return RepeatedChildren(0.3f, 0.35f); }, &kZoomed},
        {"leaves the view", LeavesTheCell, &kZoomed},
        {"huge lengths and turns", [] { return Damaged(1); }, &kEnlarged},
    };
    const Clip clips[] = {{"whole bitmap", 0, 0, 10000, 10000},
                          {"inside", 31, 44, 143, 129},
                          {"bottom right edge", 77, 61, 10000, 10000},
                          {"one row", 0, 80, 10000, 80}};
    for (const auto& c : cases) {
        const Plant plant = c.plant();
        const View& v = *c.view;
        for (int width : {2, 3, 4, 9}) {
            for (const Clip& clip : clips) {
                TestBitmap expected(v.width, v.height), actual(v.width, v.height);
                PaintBackground(expected);
                PaintBackground(actual);
                set_clip_rect(expected, clip.x1, clip.y1, clip.x2, clip.y2);
                set_clip_rect(actual, clip.x1, clip.y1, clip.x2, clip.y2);
                DrawPlantPlain(expected, plant, v.x, v.y, v.length, v.minLength, kDrawDepth, width);
                plant.Draw(actual, v.x, v.y, v.length, v.minLength, kDrawDepth, width);
                EXPECT_EQ(DifferingBytesRows(expected, actual), 0)
                    << c.name << ", " << v.name << ", lines of " << width << ", clip " << clip.name;
            }
        }
    }
}

// The views' tiles, each size the program uses and sizes that cut the view unevenly (one
// pixel wide, 17, one tile for the whole view), under clips that start inside a tile.
TEST(FastDraw, EveryViewTileSizeDrawsAsThePlainRecursion) {
    const struct {
        const char* name;
        std::function<Plant()> plant;
        const View* view;
        int depth;
    } cases[] = {
        {"random 3 enlarged", [] { return RandomPlant(3); }, &kEnlarged, kDrawDepth},
        {"random 13 zoomed", [] { return RandomPlant(13); }, &kZoomed, kDrawDepth},
        {"bred 3 generations enlarged", [] { return BredPlant(7, 3); }, &kEnlarged, kDrawDepth},
        {"bred 2 generations zoomed", [] { return BredPlant(7, 2); }, &kZoomed16, kDrawDepth},
        {"repeated children zoomed", [] { return RepeatedChildren(0.3f, 0.35f); }, &kZoomed,
         kDrawDepth},
        {"five children everywhere enlarged", [] { return FiveChildren(33); }, &kEnlarged, 6},
        {"huge lengths and turns", [] { return Damaged(1); }, &kEnlarged, kDrawDepth},
    };
    const int tileSizes[] = {kEnlargedTileSize, kViewTileSize, kZoomedTileSize, 17, 1, 1000};
    const Clip clips[] = {{"whole bitmap", 0, 0, 10000, 10000},
                          {"inside", 31, 44, 443, 329},
                          {"bottom right edge", 277, 161, 10000, 10000}};
    for (const auto& c : cases) {
        const Plant plant = c.plant();
        const View& v = *c.view;
        for (const Clip& clip : clips) {
            for (int lineWidth : {1, 3}) {
                TestBitmap expected(v.width, v.height);
                PaintBackground(expected);
                set_clip_rect(expected, clip.x1, clip.y1, clip.x2, clip.y2);
                DrawPlantPlain(expected, plant, v.x, v.y, v.length, v.minLength, c.depth,
                               lineWidth);
                for (int tileSize : tileSizes) {
                    // Pixel-wide tiles walk the plant once a pixel: only the small clip is quick.
                    if (tileSize == 1 && clip.x1 != 31) continue;
                    TestBitmap actual(v.width, v.height);
                    PaintBackground(actual);
                    set_clip_rect(actual, clip.x1, clip.y1, clip.x2, clip.y2);
                    DrawControl control;
                    EXPECT_TRUE(DrawPlantFast(actual.bmp, plant, v.x, v.y, v.length, v.minLength,
                                              c.depth, &control, lineWidth, tileSize));
                    EXPECT_EQ(DifferingBytesRows(expected, actual), 0)
                        << c.name << ", " << v.name << ", clip " << clip.name << ", tiles of "
                        << tileSize << ", lines of " << lineWidth;
                    EXPECT_EQ(control.tilesDone.load(), control.tiles.load()) << tileSize;
                }
            }
        }
    }
}

TEST(FastDraw, OtherDrawingModesDrawAsThePlainRecursion) {
    const Plant plant = RepeatedChildren(0.6f, 0.5f);
    TestBitmap expected(160, 160), actual(160, 160);
    PaintBackground(expected);
    PaintBackground(actual);
    drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
    DrawPlantPlain(expected, plant, kCell.x, kCell.y, kCell.length, kCell.minLength, kDrawDepth);
    plant.Draw(actual, kCell.x, kCell.y, kCell.length, kCell.minLength, kDrawDepth);
    solid_mode();
    EXPECT_EQ(DifferingPixels(expected, actual), 0);
}

// The whole tray drawn cell by cell through the plain recursion.
static void DrawTrayPlainly(BITMAP* bmp, const PlantTray& tray) {
    for (int row = 0; row < kRows; row++) {
        for (int column = 0; column < kColumns; column++) {
            const int x = column * kCellSize, y = row * kCellSize;
            set_clip_rect(bmp, x, y, x + kCellSize - 1, y + kCellSize - 1);
            DrawPlantPlain(bmp, tray.plants[column + row * kColumns], x + kCellRootX,
                           y + kCellRootY, kCellTrunkLength, kCellMinLength, kDrawDepth);
            rect(bmp, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourWhite);
        }
    }
    set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
}

TEST(FastDraw, TrayDrawsAsThePlainRecursionOnEveryBitmap) {
    srand(30);
    PlantTray tray;
    // A child of bushy parents in one cell and damaged plants in two more.
    tray.plants[12] = BredPlant(31, 3);
    tray.plants[45] = Damaged(0);
    tray.plants[69] = Damaged(2);
    struct Case {
        int width, height, depth;
    };
    // The full screen, a bitmap wider than the grid, and ones too small for it.
    const Case cases[] = {{800, 600, 32}, {810, 560, 16}, {300, 200, 32}, {800, 559, 24}};
    for (const Case& c : cases) {
        ColourDepth colours(c.depth);
        TestBitmap expected(c.width, c.height, c.depth), actual(c.width, c.height, c.depth);
        PaintBackground(expected);
        PaintBackground(actual);
        DrawTrayPlainly(expected, tray);
        tray.Draw(actual);
        EXPECT_EQ(DifferingBytesRows(expected, actual), 0)
            << c.width << "x" << c.height << "x" << c.depth;
        EXPECT_EQ(actual.bmp->cl, 0);
        EXPECT_EQ(actual.bmp->ct, 0);
        EXPECT_EQ(actual.bmp->cr, c.width);
        EXPECT_EQ(actual.bmp->cb, c.height);
    }
}

TEST(FastDraw, OneCellAsThePlainRecursionLeavingTheClipOnTheCell) {
    const Plant plant = BredPlant(32, 2);
    TestBitmap expected(800, 600), actual(800, 600);
    PaintBackground(expected);
    PaintBackground(actual);
    set_clip_rect(expected, 240, 160, 319, 239);
    DrawPlantPlain(expected, plant, 240 + kCellRootX, 160 + kCellRootY, kCellTrunkLength,
                   kCellMinLength, kDrawDepth);
    rect(expected, 240, 160, 319, 239, kColourWhite);
    DrawCell(actual, plant, 3, 2);
    EXPECT_EQ(DifferingPixels(expected, actual), 0);
    EXPECT_EQ(actual.bmp->cl, 240);
    EXPECT_EQ(actual.bmp->ct, 160);
    EXPECT_EQ(actual.bmp->cr, 320);
    EXPECT_EQ(actual.bmp->cb, 240);
}

TEST(FastDraw, ClippedRasterVisitsTheLinePixelsInsideTheClip) {
    // Short and very long lines in every direction, against clips inside and at the edges.
    const ClipRect clips[] = {
        {0, 0, 64, 64}, {7, 9, 41, 34}, {30, 30, 31, 31}, {-5, 100, 800, 600}};
    srand(40);
    for (int i = 0; i < 6000; i++) {
        const int range = i % 3 == 0 ? 200000 : i % 3 == 1 ? 1000 : 80;
        const int x1 = rand() % range - range / 3, y1 = rand() % range - range / 3;
        const int x2 = i % 7 == 0 ? x1 : rand() % range - range / 3;
        const int y2 = i % 11 == 0 ? y1 : rand() % range - range / 3;
        const ClipRect& clip = clips[i % 4];
        static std::vector<std::pair<int, int>> expected;
        static ClipRect reference;
        expected.clear();
        reference = clip;
        do_line(nullptr, x1, y1, x2, y2, 0, [](BITMAP*, int x, int y, int) {
            if (x >= reference.left && x < reference.right && y >= reference.top &&
                y < reference.bottom)
                expected.emplace_back(x, y);
        });
        std::vector<std::pair<int, int>> actual;
        RasteriseClipped(x1, y1, x2, y2, clip, [&](int x, int y) { actual.emplace_back(x, y); });
        ASSERT_EQ(actual, expected) << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
    }
}
