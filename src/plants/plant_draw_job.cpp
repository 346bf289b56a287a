// The plant job's picture and its drawing.
#include "plants/plant_draw_job.h"

#include <allegro.h>

#include "plants/fast_draw.h"

std::unique_ptr<DrawJob> StartPlantDrawJob(const Plant& plant, int width, int height,
                                           int colourDepth, int x, int y, int length,
                                           float minLength, int depth, int lineWidth,
                                           int tileSize) {
    BITMAP* cleared = create_bitmap_ex(colourDepth, width, height);
    if (cleared) clear_bitmap(cleared);
    return std::make_unique<DrawJob>(
        cleared, 1, [plant, x, y, length, minLength, depth, lineWidth, tileSize](DrawJob& job) {
            BITMAP* const picture = job.Picture();
            if (!picture) return;
            DrawPart& part = job.Part(0);
            if (CanDrawFast(picture, depth)) {
                if (!DrawPlantFast(picture, plant, x, y, length, minLength, depth, &part.control,
                                   lineWidth, tileSize))
                    return;
            } else {
                // Only odd drawing states take this path; it cannot be stopped.
                DrawPlantPlain(picture, plant, x, y, length, minLength, depth, lineWidth);
            }
            part.done.store(true, std::memory_order_release);
        });
}
