// The plain recursion, counting its segments and looking at the clock every few thousand.
#include "plain_budget.h"

#include <allegro.h>

#include <chrono>

#include "segment.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Budget {
    Clock::time_point start;
    Clock::time_point deadline;
    uint64_t segments;
    bool over;
};

void Grow(BITMAP* bitmap, const Plant& plant, int c, float x, float y, float length, float angle,
          int red, int green, int blue, float minLength, int depth, Budget* budget) {
    if (budget->over) return;
    Segment s;
    if (!GrowSegment(plant.chromosomes[c], x, y, length, angle, red, green, blue, minLength, depth,
                     &s))
        return;
    line(bitmap, TruncateCoordinate(x), TruncateCoordinate(y), TruncateCoordinate(s.endX),
         TruncateCoordinate(s.endY), makecol(s.red, s.green, s.blue));
    if ((++budget->segments & 4095) == 0 && Clock::now() > budget->deadline) budget->over = true;
    const int count = static_cast<int>(plant.chromosomes.size());
    for (int k : plant.chromosomes[c].children)
        if (k >= 0 && k < count)
            Grow(bitmap, plant, k, s.endX, s.endY, s.length, s.angle, s.red, s.green, s.blue,
                 minLength, depth - 1, budget);
}

Budget Start(double seconds) {
    const Clock::time_point now = Clock::now();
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
    if (!plant.chromosomes.empty())
        Grow(bitmap, plant, 0, static_cast<float>(x), static_cast<float>(y),
             static_cast<float>(length), 0.0f, kRootRed, kRootGreen, kRootBlue, minLength, depth,
             &budget);
    return Finish(budget);
}

BudgetedRun DrawTrayPlainWithin(BITMAP* bitmap, const PlantTray& tray, double seconds) {
    Budget budget = Start(seconds);
    for (int i = 0; i < kPlantsPerTray && !budget.over; i++) {
        const int x = (i % kColumns) * kCellSize, y = (i / kColumns) * kCellSize;
        set_clip_rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1);
        Grow(bitmap, tray.plants[i], 0, static_cast<float>(x + kCellRootX),
             static_cast<float>(y + kCellRootY), static_cast<float>(kCellTrunkLength), 0.0f,
             kRootRed, kRootGreen, kRootBlue, kCellMinLength, kDrawDepth, &budget);
        rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourWhite);
    }
    set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
    return Finish(budget);
}
