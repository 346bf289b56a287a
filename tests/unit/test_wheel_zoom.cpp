// The wheel's zoom: notches there and back, its bounds, and exact drawing at its deepest.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pictures/plant_picture.h"
#include "plant_fixtures.h"
#include "plants/fast_draw.h"
#include "plants/length_count.h"
#include "test_support.h"

namespace {

constexpr PlantPlacement kReset = {400.0f, 450.0f, 60.0f};

bool SamePlacement(const PlantPlacement& a, const PlantPlacement& b) {
    return a.rootX == b.rootX && a.rootY == b.rootY && a.length == b.length &&
           a.minLength == b.minLength;
}

struct Turn {
    int notches;
    int x, y;
};

}  // namespace

TEST(WheelZoom, NotchesInAndOutAboutMovingPointsGiveBackTheStartExactly) {
    // The placements the wheel starts from: the reset, a drag's zoom with fractions, a fit.
    const PlantPlacement starts[] = {
        kReset, {342.85715f, 242.85715f, 6857.1426f}, {512.0f, 377.0f, 233.0f, 5.825f}};
    // Each sequence ends back at no notches, the pointer elsewhere at every turn.
    const std::vector<std::vector<Turn>> sequences = {
        {{1, 400, 450}, {-1, 10, 590}},
        {{3, 17, 23}, {2, 700, 500}, {-4, 1, 1}, {-1, 799, 599}},
        {{-5, 300, 100}, {5, 0, 0}},
        {{20, 401, 449}, {-7, 250, 260}, {-13, 600, 100}},
    };
    for (const PlantPlacement& start : starts) {
        for (size_t s = 0; s < sequences.size(); s++) {
            WheelZoom wheel = StartWheel(start);
            bool moved = false;
            for (const Turn& t : sequences[s]) {
                EXPECT_EQ(TurnWheel(&wheel, t.notches, t.x, t.y), t.notches) << "sequence " << s;
                moved = moved || !SamePlacement(WheelPlacement(wheel), start);
            }
            EXPECT_TRUE(moved) << "sequence " << s;
            EXPECT_EQ(wheel.notches, 0);
            EXPECT_TRUE(SamePlacement(WheelPlacement(wheel), start)) << "sequence " << s;
        }
    }
}

TEST(WheelZoom, EachNotchScalesAboutThePointer) {
    WheelZoom wheel = StartWheel(kReset);
    ASSERT_EQ(TurnWheel(&wheel, 1, 300, 450), 1);
    // The pointer's point of the plant stays under it; the rest grows by the factor.
    EXPECT_EQ(WheelPlacement(wheel).rootX, 425.0f);
    EXPECT_EQ(WheelPlacement(wheel).rootY, 450.0f);
    EXPECT_EQ(WheelPlacement(wheel).length, 75.0f);
    EXPECT_EQ(WheelPlacement(wheel).minLength, kEnlargedMinLength);
    // The trunk is a power of the factor, not a product of roundings.
    ASSERT_EQ(TurnWheel(&wheel, 9, 300, 450), 9);
    EXPECT_EQ(WheelPlacement(wheel).length, static_cast<float>(60.0L * std::pow(1.25L, 10.0L)));
}

TEST(WheelZoom, StopsAtTheDeepestTrunkTheFarthestRootAndTheNotchesOut) {
    WheelZoom wheel = StartWheel(kReset);
    const int in = TurnWheel(&wheel, 1000, 400, 450);
    EXPECT_LT(in, 1000);
    EXPECT_LE(WheelPlacement(wheel).length, kDeepestWheelTrunk);
    EXPECT_GT(WheelPlacement(wheel).length * kWheelFactor, kDeepestWheelTrunk);
    // At the bound a further notch is refused and changes nothing.
    const PlantPlacement deepest = WheelPlacement(wheel);
    EXPECT_EQ(TurnWheel(&wheel, 1, 400, 450), 0);
    EXPECT_TRUE(SamePlacement(WheelPlacement(wheel), deepest));
    EXPECT_EQ(TurnWheel(&wheel, -in, 0, 0), -in);
    EXPECT_TRUE(SamePlacement(WheelPlacement(wheel), kReset));

    EXPECT_EQ(TurnWheel(&wheel, -100, 0, 0), -kWheelNotchesOut);
    EXPECT_EQ(TurnWheel(&wheel, -1, 0, 0), 0);

    // Zooming about a point far from the root carries the root away, to its own bound first.
    WheelZoom far = StartWheel({-60000.0f, 450.0f, 60.0f});
    EXPECT_LT(TurnWheel(&far, 1000, 799, 0), in);
    EXPECT_LE(std::fabs(far.rootX), kFarthestWheelRoot);
    EXPECT_GT(std::fabs(799 + (far.rootX - 799) * kWheelFactor), kFarthestWheelRoot);
}

// At the deepest zoom the fast path draws the plain recursion's pixels. The wheel follows the
// plant in, each notch about a lit pixel of the picture before it, so the deepest picture
// still shows the plant; plants whose plain drawing there would be slow are passed over.
TEST(WheelZoom, DeepestZoomDrawsAsThePlainRecursion) {
    constexpr uint64_t kMostSegments = 200000;
    constexpr int kPlants = 6;
    int tested = 0;
    for (int seed = 1; seed < 400 && tested < kPlants; seed++) {
        srand(seed);
        const Plant plant;
        const int deepest = static_cast<int>(kDeepestWheelTrunk);
        const uint64_t n =
            CountSegmentsByLength(plant, deepest, kEnlargedMinLength, kDrawDepth, kMostSegments);
        if (n >= kMostSegments || n < 20) continue;
        tested++;
        for (Aim aim : {Aim::kCentre, Aim::kLast}) {
            WheelZoom wheel = StartWheel(kReset);
            for (;;) {
                TestBitmap shown(kEnlargedViewWidth, kEnlargedViewHeight);
                ASSERT_TRUE(DrawPlacedPlant(shown.bmp, plant, WheelPlacement(wheel)));
                const std::pair<int, int> p = PointAt(shown, aim);
                if (TurnWheel(&wheel, 1, p.first, p.second) == 0) break;
            }
            const PlantPlacement at = WheelPlacement(wheel);
            EXPECT_GT(at.length * kWheelFactor, kDeepestWheelTrunk) << "seed " << seed;
            TestBitmap plain(kEnlargedViewWidth, kEnlargedViewHeight);
            DrawPlantPlain(plain, plant, static_cast<int>(at.rootX), static_cast<int>(at.rootY),
                           static_cast<int>(at.length), at.minLength, kDrawDepth, 1);
            TestBitmap fast(kEnlargedViewWidth, kEnlargedViewHeight);
            EXPECT_TRUE(DrawPlacedPlant(fast.bmp, plant, at));
            EXPECT_FALSE(LitPixels(plain).empty()) << "seed " << seed;
            EXPECT_EQ(DifferingPixels(plain, fast), 0)
                << "seed " << seed << (aim == Aim::kCentre ? ", nearest the centre" : ", the last");
        }
    }
    EXPECT_EQ(tested, kPlants);
}
