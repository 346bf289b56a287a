// Cells of trays drawn in the background, into a picture of their own or targets of their
// starter's.
#pragma once

#include <memory>
#include <vector>

#include "plants/draw_job.h"
#include "plants/draw_target.h"
#include "plants/plant.h"
#include "trays/tray_drawing.h"
#include "trays/tray_layout.h"

// A job whose part i draws plants[i] into cell cells[i] of a new picture of a grid of cells
// `cellSize` pixels wide, of the given colour depth and cleared to black, as DrawTrayCells
// draws them, in rounds from firstRoundSegments, with lines lineWidth pixels wide; the plants
// are the job's own, moved in or copied. Without memory for the picture the job has none and
// draws nothing.
std::unique_ptr<DrawJob> StartTrayDrawJob(const std::vector<int>& cells, std::vector<Plant> plants,
                                          int colourDepth, int cellSize = kCellSize,
                                          long firstRoundSegments = kFirstRoundSegments,
                                          int lineWidth = 1);

// What such a job draws into a target of its starter's: plants[i] into cell cells[i].
struct TrayCells {
    DrawTarget target;
    std::vector<int> cells;
    std::vector<Plant> plants;
};

// The same drawing of every entry in turn into its target, which the starter keeps for as
// long as the job lives: the job's parts are the cells of the first entry, then those of the
// next, and so on. The job has no picture of its own.
std::unique_ptr<DrawJob> StartTrayDrawJob(std::vector<TrayCells> trays, int cellSize = kCellSize,
                                          long firstRoundSegments = kFirstRoundSegments,
                                          int lineWidth = 1);
