// The plain recursion, counting its segments and looking at the clock every few thousand.
#include "plain_budget.h"

#include <allegro.h>

#include <chrono>

#include "plants/plain_walk.h"
#include "trays/cell_box.h"

namespace {

using Clock = std::chrono::steady_clock;

// The state of one drawing. Once `over` is set nothing clears it, so every later segment is told
// to stop too.
struct Budget {
    Clock::time_point start;
    Clock::time_point deadline;
    uint64_t segments;
    bool over;
};

// The reference drawing's line, then a look at the clock every 4096 segments.
struct BudgetedLine {
    LineVisit draw;
    // A pointer, so the count reaches the caller's Budget even if the visitor itself is copied.
    Budget* budget;
    bool operator()(float x, float y, const Segment& s, const Plant::Chromosome& c) {
        draw(x, y, s, c);
        // True at segments 4096, 8192 and so on. A drawing of fewer than 4096 segments never looks
        // at the clock and so always counts as finished.
        if ((++budget->segments & 4095) == 0 && Clock::now() > budget->deadline)
            budget->over = true;
        return !budget->over;
    }
};

Budget Start(double seconds) {
    const Clock::time_point now = Clock::now();
    // The cast is needed because a fractional number of seconds does not convert implicitly to the
    // clock's whole ticks.
    return {
        now,
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)),
        0, false};
}

BudgetedRun Finish(const Budget& budget) {
    return {std::chrono::duration<double>(Clock::now() - budget.start).count(), budget.segments,
            !budget.over};
}

}  // namespace

BudgetedRun DrawPlainWithin(BITMAP* bitmap, const Plant& plant, int x, int y, int length,
                            float minLength, int depth, double seconds) {
    Budget budget = Start(seconds);
    BudgetedLine visit{{bitmap}, &budget};
    WalkPlantPlain(plant, x, y, length, minLength, depth, visit);
    return Finish(budget);
}

BudgetedRun DrawTrayPlainWithin(BITMAP* bitmap, const PlantTray& tray, double seconds) {
    Budget budget = Start(seconds);
    BudgetedLine visit{{bitmap}, &budget};
    // One budget covers the whole tray, with segments counted on from plant to plant. The cell
    // where time runs out still gets its frame; those after it are left untouched.
    for (int i = 0; i < kPlantsPerTray && !budget.over; i++) {
        const CellBox cell = CellAt(i);
        ClipToCell(bitmap, cell);
        WalkPlantPlain(tray.plants[i], cell.rootX, cell.rootY, cell.trunkLength, cell.minLength,
                       kDrawDepth, visit);
        FrameCell(bitmap, cell);
    }
    // Also reached when time runs out, so later drawing is not confined to the last cell.
    set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
    return Finish(budget);
}
