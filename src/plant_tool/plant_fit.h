// Scaling and placing one plant so that everything it draws fills a picture, within a margin.
#pragma once

#include "plants/plant.h"

// Where the plant's root goes and how long its trunk is; the thinnest branch keeps the
// enlarged view's proportion to the trunk, so the plant has the branches that view shows.
struct PlantPlacement {
    int rootX = 0;
    int rootY = 0;
    int length = 0;
    float minLength = 0;
};

// The margin --fit leaves on every side of a picture of that size.
int FitMargin(int width, int height);

// The placement at which every pixel the plant draws, with lines lineWidth pixels wide, lies
// at least margin pixels inside a width x height picture, the plant as large as that allows,
// centred across the side it does not fill. False when the plant's extent cannot be bounded
// (a damaged genome whose lengths overflow); *placement is then left alone.
// The plant's segments are walked to measure it, up to measureSegments of them; a plant with
// more is bounded by its reach tables, which may leave it smaller than the room.
constexpr long kMeasureSegments = 4000000;
bool FitPlant(const Plant& plant, int width, int height, int margin, int lineWidth,
              PlantPlacement* placement, long measureSegments = kMeasureSegments);
