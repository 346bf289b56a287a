// The plant job's picture and its drawing.
#include "plants/plant_draw_job.h"

#include <allegro.h>

#include "plants/fast_draw.h"

namespace {

// The returned closure holds its own copies of the plant and the numbers, so the caller's plant
// may change or go away once the job is started.
DrawJob::Work PlantWork(const Plant& plant, const DrawTarget& target, int x, int y, int length,
                        float minLength, int depth, int lineWidth, int tileSize) {
    return [plant, target, x, y, length, minLength, depth, lineWidth, tileSize](DrawJob& job) {
        // A picture that could not be made: nothing to draw into.
        if (!target.bitmap && !target.sink) return;
        DrawPart& part = job.Part(0);
        // Without a bitmap there is only a sink, which the plain recursion cannot draw into, so
        // such a target takes the fast path at any depth; testing this first also keeps a null
        // bitmap from CanDrawFast.
        if (!target.bitmap || CanDrawFast(target.bitmap, depth)) {
            // On false the work returns early and done stays unset, so a partial picture is not
            // reported as finished.
            if (!DrawPlantFast(target, plant, x, y, length, minLength, depth, &part.control,
                               lineWidth, tileSize))
                return;
        } else {
            // Only odd drawing states take this path; it cannot be stopped.
            DrawPlantPlain(target.bitmap, plant, x, y, length, minLength, depth, lineWidth);
        }
        // Release order: a thread that sees done through an acquire load also sees the pixels
        // written before it.
        part.done.store(true, std::memory_order_release);
    };
}

}  // namespace

std::unique_ptr<DrawJob> StartPlantDrawJob(const Plant& plant, int width, int height,
                                           int colourDepth, int x, int y, int length,
                                           float minLength, int depth, int lineWidth,
                                           int tileSize) {
    BITMAP* cleared = create_bitmap_ex(colourDepth, width, height);
    // Allegro does not clear a new bitmap's memory.
    if (cleared) clear_bitmap(cleared);
    return std::make_unique<DrawJob>(
        cleared, 1, PlantWork(plant, cleared, x, y, length, minLength, depth, lineWidth, tileSize));
}

std::unique_ptr<DrawJob> StartPlantDrawJob(const Plant& plant, const DrawTarget& target, int x,
                                           int y, int length, float minLength, int depth,
                                           int lineWidth, int tileSize) {
    return std::make_unique<DrawJob>(
        nullptr, 1, PlantWork(plant, target, x, y, length, minLength, depth, lineWidth, tileSize));
}
