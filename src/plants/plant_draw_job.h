// One plant drawn on a thread of its own into a picture of its own.
#pragma once

#include <memory>

#include "plants/draw_job.h"
#include "plants/plant.h"

struct BITMAP;

// The picture is a memory bitmap of the given size and colour depth, cleared to black; the
// plant is drawn into it as Plant::Draw would, the fast path under the job's control.
struct PlantDrawJob {
    PlantDrawJob(const Plant& plant, int width, int height, int colourDepth, int x, int y,
                 int length, float minLength, int depth);
    // Cancels the drawing before the picture goes.
    ~PlantDrawJob();
    PlantDrawJob(const PlantDrawJob&) = delete;
    PlantDrawJob& operator=(const PlantDrawJob&) = delete;

    // Null when there is no memory for it; the job then draws nothing and ends at once.
    BITMAP* picture;
    Plant plant;
    std::unique_ptr<DrawJob> job;
};
