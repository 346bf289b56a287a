// The segment count: subtrees counted once each where the plant stays in range, otherwise the
// plain walk; both stop past the cap, when their steps run out, or at the deadline.
#include "plant_tool/segment_count.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "plants/segment.h"

namespace {

// Subtree counts remembered per plant; past this many, counts are still exact, only slower.
constexpr size_t kMaxRemembered = 1 << 18;
// The deadline is looked at once in this many steps.
constexpr long kStepsBetweenClockLooks = 1 << 14;
// Float rounding lengthens a segment by far less than this factor.
constexpr double kRoundingAllowance = 1.000001;

struct Counter {
    const Plant& plant;
    float minLength;
    CountingLimit* limit;
    long steps = 0;
    bool cut = false;
    long segments = 0;
    std::unordered_map<uint64_t, long> remembered;

    Counter(const Plant& counted, float shortest, CountingLimit* within)
        : plant(counted), minLength(shortest), limit(within) {}

    bool Step() {
        if (cut) return false;
        if (++steps > kCountingSteps) cut = true;
        if (limit && steps % kStepsBetweenClockLooks == 0) {
            if (!limit->passed && std::chrono::steady_clock::now() >= limit->deadline)
                limit->passed = true;
            if (limit->passed) cut = true;
        }
        return !cut;
    }

    bool Valid(int k) const { return k >= 0 && k < static_cast<int>(plant.chromosomes.size()); }

    // Chromosome c grown from a parent segment of the given length: its subtree's segments,
    // cap + 1 standing for any more than the cap; a lower bound once cut.
    long Subtree(int c, float length, int depth) {
        if (!Step() || depth <= 0) return 0;
        const Plant::Chromosome& chromosome = plant.chromosomes[c];
        // As GrowSegment decides; NaN compares false.
        const double p = static_cast<double>(length) * static_cast<double>(chromosome.lengthScale);
        if (!(p > minLength)) return 0;
        uint32_t bits;
        const float grown = static_cast<float>(p);
        std::memcpy(&bits, &grown, sizeof bits);
        const uint64_t key =
            static_cast<uint64_t>(c) << 40 | static_cast<uint64_t>(depth) << 32 | bits;
        const auto known = remembered.find(key);
        if (known != remembered.end()) return known->second;
        long total = 1;
        for (int k : chromosome.children) {
            if (!Valid(k)) continue;
            total = std::min(kSegmentCountCap + 1, total + Subtree(k, grown, depth - 1));
            if (cut) return total;
            if (total > kSegmentCountCap) break;
        }
        if (remembered.size() < kMaxRemembered) remembered.emplace(key, total);
        return total;
    }

    // The plain walk, for plants that may grow out of range: false once it stops.
    bool Walk(int c, float x, float y, float length, float angle, int depth) {
        if (!Step()) return false;
        Segment s;
        if (!GrowSegment(plant.chromosomes[c], x, y, length, angle, 0, 0, 0, minLength, depth, &s))
            return true;
        if (++segments > kSegmentCountCap) return false;
        for (int k : plant.chromosomes[c].children) {
            if (Valid(k) && !Walk(k, s.endX, s.endY, s.length, s.angle, depth - 1)) return false;
        }
        return true;
    }
};

// Whether every segment the plant can draw ends well inside the range GrowSegment allows:
// a segment at level d is at most length * M^d long, M the largest lengthScale.
bool StaysInRange(const Plant& plant, int x, int y, int length, int depth) {
    double largest = 0;
    for (const Plant::Chromosome& c : plant.chromosomes)
        if (!std::isnan(c.lengthScale))
            largest = std::max(largest, std::fabs(double(c.lengthScale)));
    if (!std::isfinite(largest)) return false;
    double reach = 0, segment = std::fabs(static_cast<double>(length));
    for (int d = 0; d < depth; d++) {
        segment *= largest * kRoundingAllowance;
        reach += segment;
    }
    const double room = kMaxCoordinate / 2 - std::max(std::abs(x), std::abs(y));
    return reach < room;
}

}  // namespace

SegmentCount CountSegments(const Plant& plant, int x, int y, int length, float minLength, int depth,
                           CountingLimit* limit) {
    SegmentCount count;
    if (plant.chromosomes.empty()) return count;
    Counter counter(plant, minLength, limit);
    if (StaysInRange(plant, x, y, length, depth)) {
        counter.segments = counter.Subtree(0, static_cast<float>(length), depth);
    } else {
        counter.Walk(0, static_cast<float>(x), static_cast<float>(y), static_cast<float>(length),
                     0.0f, depth);
    }
    count.overCap = counter.segments > kSegmentCountCap;
    count.cut = counter.cut && !count.overCap;
    count.segments = std::min(counter.segments, kSegmentCountCap);
    return count;
}
