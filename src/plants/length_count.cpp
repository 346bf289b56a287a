// Segment counting by lengths alone: the plain recursion without its geometry.
#include "plants/length_count.h"

namespace {

struct Counter {
    const Plant& plant;
    float minLength;
    uint64_t cap;
    uint64_t counted;

    // All branches share counted, so reaching cap ends the whole walk. With length 100,
    // lengthScale 0.5, minLength 20, depth 3 and c its own only child, 50 and 25 count and 12.5
    // stops.
    void Count(int c, float length, int depth) {
        if (depth <= 0 || counted >= cap) return;
        const double p =
            static_cast<double>(length) * static_cast<double>(plant.chromosomes[c].lengthScale);
        // Negated so that a NaN length also ends the branch.
        if (!(p > minLength)) return;
        counted++;
        const float grown = static_cast<float>(p);
        const int count = static_cast<int>(plant.chromosomes.size());
        for (int k : plant.chromosomes[c].children)
            if (k >= 0 && k < count) Count(k, grown, depth - 1);
    }
};

}  // namespace

uint64_t CountSegmentsByLength(const Plant& plant, int length, float minLength, int depth,
                               uint64_t cap) {
    // Count indexes chromosome 0 without checking.
    if (plant.chromosomes.empty()) return 0;
    Counter counter{plant, minLength, cap, 0};
    counter.Count(0, static_cast<float>(length), depth);
    return counter.counted < cap ? counter.counted : cap;
}
