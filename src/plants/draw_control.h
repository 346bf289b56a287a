// What a thread waiting on a drawing shares with the threads that draw it: stop and progress.
#pragma once

#include <atomic>

// The fast path looks at the stop request once per this many segments: often enough to
// unwind within a millisecond, rarely enough to cost nothing.
constexpr int kSegmentsPerStopCheck = 4096;

struct DrawControl {
    // Set by any thread; the drawing then unwinds and leaves its picture unfinished.
    std::atomic<bool> stop{false};
    // Tiles of DrawPlantFast's split finished so far, and how many it made.
    std::atomic<int> tilesDone{0};
    std::atomic<int> tiles{0};
    // When above 0, each DrawPlantInClip under this control gives up after about this many
    // segments; set before the drawing starts.
    long segmentLimit = 0;

    bool StopRequested() const { return stop.load(std::memory_order_relaxed); }
};
