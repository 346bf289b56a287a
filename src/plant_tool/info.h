// What a plant's genome amounts to when drawn, and the info subcommand that reports it.
#pragma once

#include <bitset>

#include "plant_tool/requests.h"
#include "plant_tool/segment_count.h"
#include "plants/plant.h"

struct PlantSummary {
    // Segments drawn in the plant's cell of the tray, within the count's bounds.
    SegmentCount segments;
    // Chromosomes reached from the trunk within the drawing's depth, drawn or not.
    std::bitset<kChromosomeCount> reachable;
    // Those of them that draw a segment in the cell: the ones a mutation changes.
    std::bitset<kChromosomeCount> expressed;
    // The largest lengthScale among them that is a number; none when all are NaN.
    bool hasLargest = false;
    float largestLengthScale = 0.0f;
    // Child entries of reachable chromosomes that name no chromosome, which drawing skips.
    long strayChildren = 0;
};

PlantSummary SummarisePlant(const Plant& plant, int column, int row, CountingLimit* limit);

int RunInfo(const InfoRequest& request);
