// Counting the segments a plant draws, as the plain recursion draws them, within a bound of work.
#pragma once

#include <atomic>
#include <chrono>

#include "plants/plant.h"

// Past this many segments a count only says "more than".
constexpr long kSegmentCountCap = 1000000;
// Steps of one plant's count (chromosomes grown or looked up): enough for every plant the
// program breeds, and a bound on the work a crafted file can ask for.
constexpr long kCountingSteps = 4000000;

struct SegmentCount {
    // The segments drawn, or kSegmentCountCap when there are more.
    long segments = 0;
    bool overCap = false;
    // The count ran out of steps (or time) first: segments is a lower bound.
    bool cut = false;
};

// When the count must end: its deadline, and the flag that tells every count to stop once
// any of them has passed it.
struct CountingLimit {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    std::atomic<bool> passed{false};
};

// The segments WalkPlantPlain visits for the plant with its root at (x, y). Where no branch
// can leave the drawable range, a subtree's count depends only on its chromosome, its depth
// and its parent's length, so equal subtrees are counted once.
SegmentCount CountSegments(const Plant& plant, int x, int y, int length, float minLength, int depth,
                           CountingLimit* limit);
