// The wheel's deep zooms into bred plants: the fast path against the plain recursion.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bred_plants.h"
#include "codes/plant_code.h"
#include "pictures/plant_picture.h"
#include "plant_fixtures.h"
#include "plants/fast_draw.h"
#include "plants/plain_walk.h"
#include "plants/segment.h"
#include "test_support.h"

namespace {

// The plain recursion, segment for segment and line for line, leaving out only subtrees that
// cannot come near the view: each is bounded by the longest chain of segment lengths it can
// grow, a bound of its own that shares nothing with the fast path's reach tables. Bred plants
// at a deep zoom draw billions of segments far outside the view; this draws the few near it.
class NearPlain {
public:
    NearPlain(BITMAP* bitmap, const Plant& plant, int depth) : bitmap_(bitmap), plant_(plant) {
        // chain_[d * count + c]: the longest chain chromosome c's subtree draws with d levels
        // left, per unit of the length it grows from.
        count_ = static_cast<int>(plant.chromosomes.size());
        chain_.assign(static_cast<size_t>((depth + 1) * count_), 0.0);
        for (int d = 1; d <= depth; d++) {
            for (int c = 0; c < count_; c++) {
                const Plant::Chromosome& chromosome = plant.chromosomes[c];
                double longest = 0;
                for (int k : chromosome.children)
                    if (k >= 0 && k < count_) longest = std::max(longest, Chain(d - 1, k));
                const double scale = std::max(0.0, static_cast<double>(chromosome.lengthScale));
                // A float's rounding of each length is far inside a millionth.
                chain_[static_cast<size_t>(d * count_ + c)] = scale * (1 + longest) * (1 + 1e-6);
            }
        }
    }

    void Draw(int x, int y, int length, float minLength, int depth) {
        if (plant_.chromosomes.empty()) return;
        Walk(plant_.chromosomes[0], static_cast<float>(x), static_cast<float>(y),
             static_cast<float>(length), 0.0f, kRootRed, kRootGreen, kRootBlue, minLength, depth);
    }

    long segments = 0;

private:
    double Chain(int levels, int chromosome) const {
        return chain_[static_cast<size_t>(levels * count_ + chromosome)];
    }

    // Whether a point within reach of (x, y) can lie in the bitmap. Each level rounds an end
    // point to a float (at most a pixel within the drawings' range) and a direction's sine
    // and cosine (far inside a hundred-thousandth of the length); lines end a pixel further.
    bool Near(float x, float y, double reach, int levels) const {
        const double margin = 2.0 * levels + 2 + reach * 1e-5;
        const double dx = std::max({0.0, -static_cast<double>(x), x - (bitmap_->w - 1.0)});
        const double dy = std::max({0.0, -static_cast<double>(y), y - (bitmap_->h - 1.0)});
        return std::hypot(dx, dy) <= reach + margin;
    }

    void Walk(const Plant::Chromosome& c, float x, float y, float length, float angle, int red,
              int green, int blue, float minLength, int depth) {
        Segment s;
        if (!GrowSegment(c, x, y, length, angle, red, green, blue, minLength, depth, &s)) return;
        LineVisit{bitmap_}(x, y, s, c);
        segments++;
        for (int k : c.children) {
            if (k < 0 || k >= count_) continue;
            if (!Near(s.endX, s.endY, s.length * Chain(depth - 1, k), depth)) continue;
            Walk(plant_.chromosomes[k], s.endX, s.endY, s.length, s.angle, s.red, s.green, s.blue,
                 minLength, depth - 1);
        }
    }

    BITMAP* bitmap_;
    const Plant& plant_;
    int count_ = 0;
    std::vector<double> chain_;
};

Plant FromCode(const char* code) {
    const CodeReading reading = ReadPlantCode(code);
    EXPECT_TRUE(reading.ok) << reading.message;
    return reading.plant;
}

constexpr PlantPlacement kReset = {400.0f, 450.0f, 60.0f};
constexpr int kDeepest = -1;
// The worst case's plain recursion draws about 5^16 segments of nearly the trunk's length at
// any zoom, so it is drawn to this many levels (19,531 segments).
constexpr int kWorstDepth = 7;

// The fast path as the enlarged view draws it, to `depth` levels.
void DrawFast(BITMAP* bitmap, const Plant& plant, const PlantPlacement& at, int depth) {
    ASSERT_TRUE(DrawPlantFast(bitmap, plant, static_cast<int>(at.rootX), static_cast<int>(at.rootY),
                              static_cast<int>(at.length), at.minLength, depth));
}

// The placements the wheel reaches from the reset following the plant in, a notch at a time
// about the aimed-at pixel of the picture before, at the listed notches (kDeepest: where the
// wheel stops).
std::vector<PlantPlacement> Followed(const Plant& plant, int depth, Aim aim,
                                     const std::vector<int>& notches) {
    std::vector<PlantPlacement> placements;
    WheelZoom wheel = StartWheel(kReset);
    for (;;) {
        TestBitmap shown(kEnlargedViewWidth, kEnlargedViewHeight);
        DrawFast(shown, plant, WheelPlacement(wheel), depth);
        const std::pair<int, int> p = PointAt(shown, aim);
        const bool deepest = TurnWheel(&wheel, 1, p.first, p.second) == 0;
        for (int n : notches)
            if (n == (deepest ? kDeepest : wheel.notches))
                placements.push_back(WheelPlacement(wheel));
        if (deepest || placements.size() == notches.size()) break;
    }
    EXPECT_EQ(placements.size(), notches.size());
    return placements;
}

// The sanitizers make the walks several times slower: their runs leave out the views most
// crowded with the plant's lines, which take the same paths as the others.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

// The reference leaves out only what draws nothing: on plants whose plain recursion is quick
// at the wheel's deep placements it draws its pixels with far fewer segments.
TEST(DeepZoomBred, NearPlainDrawsAsThePlainRecursion) {
    struct Case {
        Plant plant;
        int depth;
    };
    std::vector<Case> cases;
    // The hand-made worst case cut to 7 levels, and random plants of some 100,000 segments.
    cases.push_back({FromCode(kWorstCaseCode), kWorstDepth});
    for (int seed : {8, 13}) {
        srand(seed);
        cases.push_back({Plant(), kDrawDepth});
    }
    for (size_t i = 0; i < cases.size(); i++) {
        for (Aim aim : {Aim::kFirst, Aim::kCentre}) {
            for (const PlantPlacement& at :
                 Followed(cases[i].plant, cases[i].depth, aim, {20, kDeepest})) {
                TestBitmap plain(kEnlargedViewWidth, kEnlargedViewHeight);
                DrawPlantPlain(plain, cases[i].plant, static_cast<int>(at.rootX),
                               static_cast<int>(at.rootY), static_cast<int>(at.length),
                               at.minLength, cases[i].depth);
                TestBitmap near(kEnlargedViewWidth, kEnlargedViewHeight);
                NearPlain reference(near, cases[i].plant, cases[i].depth);
                reference.Draw(static_cast<int>(at.rootX), static_cast<int>(at.rootY),
                               static_cast<int>(at.length), at.minLength, cases[i].depth);
                EXPECT_EQ(DifferingPixels(plain, near), 0)
                    << "case " << i << ", trunk " << at.length;
            }
        }
    }
    // The worst case's walk at the deepest zoom leaves out most of its 19,531 segments.
    const Plant worst = FromCode(kWorstCaseCode);
    const PlantPlacement deepest = Followed(worst, kWorstDepth, Aim::kFirst, {kDeepest})[0];
    TestBitmap near(kEnlargedViewWidth, kEnlargedViewHeight);
    NearPlain reference(near, worst, kWorstDepth);
    reference.Draw(static_cast<int>(deepest.rootX), static_cast<int>(deepest.rootY),
                   static_cast<int>(deepest.length), deepest.minLength, kWorstDepth);
    EXPECT_LT(reference.segments, 19531 / 10);
}

// At the wheel's deepest zoom, and on the way there, the fast path draws the plain
// recursion's pixels for the drawing benchmark's bred plants, the wheel following each in
// about a branch's tip, the lowest stem and the centre of the picture; the worst case to
// kWorstDepth levels. The densest view, seed 1's about the centre, stops short of the deepest,
// where its reference draws a million segments across the view (some 14 s).
TEST(DeepZoomBred, DeepZoomsDrawAsThePlainRecursion) {
    struct Case {
        const char* name;
        const char* code;
        int depth;
        Aim aim;
        std::vector<int> notches;
        bool crowded;
    };
    const Case cases[] = {
        {"seed 1 gen 10, tip", kSeed1Gen10Code, kDrawDepth, Aim::kFirst, {23, 33, kDeepest}, false},
        {"seed 1 gen 10, stem", kSeed1Gen10Code, kDrawDepth, Aim::kLast, {23, 33, kDeepest}, false},
        {"seed 1 gen 10, centre", kSeed1Gen10Code, kDrawDepth, Aim::kCentre, {23}, true},
        {"seed 2 gen 30, tip", kSeed2Gen30Code, kDrawDepth, Aim::kFirst, {23, 33, kDeepest}, false},
        {"seed 2 gen 30, stem", kSeed2Gen30Code, kDrawDepth, Aim::kLast, {23, 33, kDeepest}, false},
        {"seed 2 gen 30, centre", kSeed2Gen30Code, kDrawDepth, Aim::kCentre, {33, kDeepest}, true},
        {"worst case, tip", kWorstCaseCode, kWorstDepth, Aim::kFirst, {23, 33, kDeepest}, false},
        {"worst case, stem", kWorstCaseCode, kWorstDepth, Aim::kLast, {23, 33, kDeepest}, false},
        {"worst case, centre",
         kWorstCaseCode,
         kWorstDepth,
         Aim::kCentre,
         {23, 33, kDeepest},
         false},
    };
    for (const Case& c : cases) {
        if (c.crowded && kSanitized) continue;
        const Plant plant = FromCode(c.code);
        for (const PlantPlacement& at : Followed(plant, c.depth, c.aim, c.notches)) {
            TestBitmap fast(kEnlargedViewWidth, kEnlargedViewHeight);
            DrawFast(fast, plant, at, c.depth);
            TestBitmap plain(kEnlargedViewWidth, kEnlargedViewHeight);
            NearPlain reference(plain, plant, c.depth);
            reference.Draw(static_cast<int>(at.rootX), static_cast<int>(at.rootY),
                           static_cast<int>(at.length), at.minLength, c.depth);
            EXPECT_FALSE(LitPixels(plain).empty()) << c.name << ", trunk " << at.length;
            EXPECT_EQ(DifferingPixels(plain, fast), 0) << c.name << ", trunk " << at.length;
        }
    }
}
