// One plant drawn in the background, into a picture of its own or a target of its starter's.
#pragma once

#include <memory>

#include "plants/draw_job.h"
#include "plants/draw_target.h"
#include "plants/fast_draw.h"
#include "plants/plant.h"

// A job of one part whose picture is a memory bitmap of the given size and colour depth,
// cleared to black; the plant, copied, is drawn into it as Plant::Draw would, the fast path
// under the job's control in tiles of tileSize pixels, with lines lineWidth pixels wide.
// Without memory for the picture the job has none and draws nothing.
std::unique_ptr<DrawJob> StartPlantDrawJob(const Plant& plant, int width, int height,
                                           int colourDepth, int x, int y, int length,
                                           float minLength, int depth, int lineWidth = 1,
                                           int tileSize = kViewTileSize);

// The same drawing into target (a bitmap or a picture's sink), which the starter keeps for
// as long as the job lives; the job has no picture of its own.
std::unique_ptr<DrawJob> StartPlantDrawJob(const Plant& plant, const DrawTarget& target, int x,
                                           int y, int length, float minLength, int depth,
                                           int lineWidth = 1, int tileSize = kViewTileSize);
