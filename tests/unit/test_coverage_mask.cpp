// The coverage mask's octagon test against a pixel-by-pixel look at the same marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "plants/coverage_mask.h"

namespace {

struct MaskCase {
    const char* name;
    int left, top, width, height;
};

// Whether some unmarked pixel of the octagon is left, looked at pixel by pixel.
bool HasOpenPixel(const std::vector<bool>& marked, const MaskCase& m, const PixelOctagon& s) {
    for (int y = s.y0; y <= s.y1; y++)
        for (int x = s.x0; x <= s.x1; x++)
            if (x + y >= s.sumLow && x + y <= s.sumHigh && x - y >= s.differenceLow &&
                x - y <= s.differenceHigh &&
                !marked[static_cast<size_t>(y - m.top) * m.width + (x - m.left)])
                return true;
    return false;
}

// A box inside the mask, with diagonal sides that may cut it, miss it or empty it.
PixelOctagon RandomOctagon(std::mt19937& random, const MaskCase& m) {
    auto in = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    PixelOctagon s;
    s.x0 = in(m.left, m.left + m.width - 1);
    s.x1 = in(s.x0, std::min(m.left + m.width - 1, s.x0 + in(0, 1) * m.width / 3 + in(0, 4)));
    s.y0 = in(m.top, m.top + m.height - 1);
    s.y1 = in(s.y0, std::min(m.top + m.height - 1, s.y0 + in(0, 1) * m.height / 3 + in(0, 4)));
    const int sumMid = in(s.x0 + s.y0 - 4, s.x1 + s.y1 + 4);
    const int differenceMid = in(s.x0 - s.y1 - 4, s.x1 - s.y0 + 4);
    s.sumLow = sumMid - in(0, 30);
    s.sumHigh = sumMid + in(0, 30);
    s.differenceLow = differenceMid - in(0, 30);
    s.differenceHigh = differenceMid + in(0, 30);
    return s;
}

}  // namespace

// Marks are added in random order until every pixel is marked, and octagons are tested
// between them, so remembered open pixels go stale and the short list of the last unmarked
// pixels takes over; masks of one and of several words per row, away from the origin.
TEST(CoverageMask, CoveredAgreesWithEveryPixelOfTheOctagon) {
    const MaskCase cases[] = {
        {"one word per row", 120, 40, 40, 40},     {"a full word", -64, -10, 64, 9},
        {"two words per row", 7, 3, 100, 37},      {"three words per row", 0, 0, 130, 20},
        {"few pixels from the start", 5, 5, 8, 8}, {"one column", 3, -2, 1, 30},
        {"taller than its runs", 0, 0, 20, 100},
    };
    std::mt19937 random(12345);
    for (const MaskCase& m : cases) {
        SCOPED_TRACE(m.name);
        CoverageMask mask;
        mask.Reset(m.left, m.top, m.left + m.width, m.top + m.height);
        std::vector<bool> marked(static_cast<size_t>(m.width) * m.height);
        std::vector<int> order(marked.size());
        for (size_t i = 0; i < order.size(); i++) order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), random);
        int answered = 0, covered = 0;
        for (size_t n = 0; n <= order.size(); n++) {
            if (n > 0) {
                const int i = order[n - 1];
                ASSERT_TRUE(mask.Mark(m.left + i % m.width, m.top + i / m.width));
                ASSERT_FALSE(mask.Mark(m.left + i % m.width, m.top + i / m.width));
                marked[i] = true;
            }
            // Many tests while the mask is nearly full, where the answers change most.
            const int tests = order.size() - n < 80 ? 20 : 3;
            for (int t = 0; t < tests; t++) {
                const PixelOctagon s = RandomOctagon(random, m);
                const bool expected = !HasOpenPixel(marked, m, s);
                ASSERT_EQ(mask.Covered(s), expected)
                    << "after " << n << " marks, box " << s.x0 << ".." << s.x1 << " x " << s.y0
                    << ".." << s.y1 << ", sums " << s.sumLow << ".." << s.sumHigh
                    << ", differences " << s.differenceLow << ".." << s.differenceHigh;
                answered++;
                covered += expected;
            }
        }
        // Both answers were asked for often.
        EXPECT_GT(covered, answered / 10);
        EXPECT_LT(covered, answered - answered / 10);
    }
}
