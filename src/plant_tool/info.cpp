// The info subcommand: a tray file's soundness, then what each plant's genome draws.
#include "plant_tool/info.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plant_tool/shown_trays.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tray_input.h"
#include "plants/mutation.h"
#include "plants/parallel_for.h"
#include "trays/cell_box.h"
#include "trays/tray_layout.h"

namespace {

// Level by level from the trunk: a chromosome reached at level d can be drawn when the
// depth allows d levels.
void FollowChildren(const Plant& plant, PlantSummary* summary) {
    const int count = static_cast<int>(plant.chromosomes.size());
    std::bitset<kChromosomeCount> level;
    level.set(0);
    for (int d = 1; d <= kDrawDepth && level.any(); d++) {
        std::bitset<kChromosomeCount> next;
        for (int i = 0; i < count; i++) {
            if (!level.test(i) || summary->reachable.test(i)) continue;
            summary->reachable.set(i);
            const Plant::Chromosome& c = plant.chromosomes[i];
            if (!std::isnan(c.lengthScale) &&
                (!summary->hasLargest || c.lengthScale > summary->largestLengthScale)) {
                summary->largestLengthScale = c.lengthScale;
                summary->hasLargest = true;
            }
            for (int k : c.children) {
                if (k < 0 || k >= count) {
                    summary->strayChildren++;
                } else if (d < kDrawDepth) {
                    next.set(k);
                }
            }
        }
        level = next;
    }
}

// "0-3 7 12-13": the reachable chromosomes as runs of indices.
std::string IndexRuns(const std::bitset<kChromosomeCount>& set) {
    std::string text;
    for (int i = 0; i < kChromosomeCount; i++) {
        if (!set.test(i)) continue;
        int last = i;
        while (last + 1 < kChromosomeCount && set.test(last + 1)) last++;
        if (!text.empty()) text += ' ';
        text += std::to_string(i);
        if (last > i) text += '-' + std::to_string(last);
        i = last;
    }
    return text;
}

void PrintPlant(const PlantSummary& s, int column, int row) {
    const size_t reachable = s.reachable.count();
    const long segments = s.segments.segments;
    std::printf("cell %d,%d: %s%ld segment%s, %zu chromosome%s reachable (%s), ", column, row,
                s.segments.overCap ? "more than "
                : s.segments.cut   ? "at least "
                                   : "",
                segments, segments == 1 && !s.segments.overCap ? "" : "s", reachable,
                reachable == 1 ? "" : "s", IndexRuns(s.reachable).c_str());
    if (s.expressed.any()) {
        std::printf("%zu expressed (%s), ", s.expressed.count(), IndexRuns(s.expressed).c_str());
    } else {
        std::printf("none expressed, ");
    }
    if (s.hasLargest) {
        std::printf("largest lengthScale %.9g", s.largestLengthScale);
    } else {
        std::printf("no lengthScale is a number");
    }
    if (s.strayChildren > 0)
        std::printf(", %ld child indices outside 0-63 left out", s.strayChildren);
    std::printf("\n");
}

}  // namespace

PlantSummary SummarisePlant(const Plant& plant, int column, int row, CountingLimit* limit) {
    PlantSummary summary;
    if (plant.chromosomes.empty()) return summary;
    // Where PlantTray::Draw puts the plant's root, so the coordinates are the tray's own.
    const CellBox cell = CellAt(column, row);
    summary.segments = CountSegments(plant, cell.rootX, cell.rootY, cell.trunkLength,
                                     cell.minLength, kDrawDepth, limit);
    FollowChildren(plant, &summary);
    summary.expressed = ExpressedChromosomes(
        plant, DrawScale{static_cast<float>(cell.trunkLength), cell.minLength, kDrawDepth});
    return summary;
}

int RunInfo(const InfoRequest& request) {
    TrayInput input;
    // A damaged file is info's verdict, on standard error, where render says it too.
    if (!ReadShownWholeTray("info", request.file, &input, DamageSaid::AsVerdict)) return 1;
    // The plants are counted on every core, and all of them before anything is printed, so a
    // count that runs out of time prints nothing.
    CountingLimit limit;
    if (request.timeLimit > 0)
        limit.deadline = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(request.timeLimit));
    std::vector<PlantSummary> summaries(kPlantsPerTray);
    ParallelFor(kPlantsPerTray, WorkerCount(kPlantsPerTray), [&](int, int i) {
        summaries[i] = SummarisePlant(input.plants[i], i % kColumns, i / kColumns, &limit);
    });
    if (limit.passed)
        return SayOnStderr("info", "counting took longer than the time limit of %g s",
                           request.timeLimit);
    std::printf("%s: sound, %d plants in %ld bytes", request.file.c_str(), kPlantsPerTray,
                input.check.length);
    const size_t after = input.size - static_cast<size_t>(input.check.length);
    // The program reads such a file, but keeps it aside as .damaged before it saves the tray.
    if (after > 0) std::printf(" (the %zu bytes after them are ignored)", after);
    std::printf("\n");
    for (int i = 0; i < kPlantsPerTray; i++) PrintPlant(summaries[i], i % kColumns, i / kColumns);
    return 0;
}
