// What a thread waiting on a drawing shares with the threads that draw it: stop and progress.
#pragma once

#include <atomic>

// The fast path looks at the stop request once per this many segments: often enough to
// unwind within a millisecond, rarely enough to cost nothing.
constexpr int kSegmentsPerStopCheck = 4096;

struct DrawControl {
    // Set by any thread; the drawing then unwinds and leaves its picture unfinished.
    std::atomic<bool> stop{false};
    // The control of the drawing this one is a part of, when it is: a stop of the whole
    // stops every part.
    const DrawControl* whole = nullptr;
    // Tiles of DrawPlantFast's split finished so far, and how many it made.
    std::atomic<int> tilesDone{0};
    std::atomic<int> tiles{0};
    // When above 0, each DrawPlantInClip under this control gives up after about this many
    // segments; set by the drawing itself, between the calls it makes.
    long segmentLimit = 0;

    bool StopRequested() const {
        return stop.load(std::memory_order_relaxed) || (whole && whole->StopRequested());
    }
};

// A part of a drawing that is stopped and finished on its own, such as one cell of a tray.
struct DrawPart {
    DrawControl control;
    // Stored (release) once the part's pixels are all final; never while it is stopped.
    std::atomic<bool> done{false};

    bool Done() const { return done.load(std::memory_order_acquire); }
};
