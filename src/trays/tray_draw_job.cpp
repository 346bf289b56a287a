// The tray job's picture and its drawing.
#include "trays/tray_draw_job.h"

#include <allegro.h>

#include <algorithm>

std::unique_ptr<DrawJob> StartTrayDrawJob(const std::vector<int>& cells, std::vector<Plant> plants,
                                          int colourDepth, int cellSize, long firstRoundSegments,
                                          int lineWidth) {
    const size_t count = std::min(cells.size(), plants.size());
    plants.erase(plants.begin() + count, plants.end());
    BITMAP* picture = create_bitmap_ex(colourDepth, kColumns * cellSize, kRows * cellSize);
    if (picture) clear_bitmap(picture);
    return std::make_unique<DrawJob>(
        picture, static_cast<int>(count),
        [cells = std::vector<int>(cells.begin(), cells.begin() + count), plants = std::move(plants),
         cellSize, firstRoundSegments, lineWidth](DrawJob& job) {
            if (!job.Picture() || cells.empty()) return;
            DrawTrayCells(job.Picture(), cellSize, cells, plants, &job.Part(0), firstRoundSegments,
                          {}, lineWidth);
        });
}
