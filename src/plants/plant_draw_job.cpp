// The plant job's picture and its drawing thread.
#include "plant_draw_job.h"

#include <allegro.h>

#include "fast_draw.h"

PlantDrawJob::PlantDrawJob(const Plant& source, int width, int height, int colourDepth, int x,
                           int y, int length, float minLength, int depth)
    : picture(create_bitmap_ex(colourDepth, width, height)), plant(source) {
    if (picture) clear_bitmap(picture);
    job = std::make_unique<DrawJob>([this, x, y, length, minLength, depth](DrawControl& control) {
        if (!picture) return;
        if (CanDrawFast(picture, depth)) {
            DrawPlantFast(picture, this->plant, x, y, length, minLength, depth, &control);
        } else {
            // Only odd drawing states take this path; it cannot be stopped.
            DrawPlantPlain(picture, this->plant, x, y, length, minLength, depth);
        }
    });
}

PlantDrawJob::~PlantDrawJob() {
    job.reset();
    if (picture) destroy_bitmap(picture);
}
