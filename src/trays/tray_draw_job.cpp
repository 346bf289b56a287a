// The tray job's picture and its drawing.
#include "trays/tray_draw_job.h"

#include <allegro.h>

#include <algorithm>
#include <cassert>

namespace {

const std::vector<Plant>& Of(const std::vector<Plant>& plants) {
    return plants;
}
const std::vector<Plant>& Of(const std::vector<Plant>* plants) {
    return *plants;
}

// Plants is the job's own vector, or a pointer to the caller's.
template <typename Plants>
std::unique_ptr<DrawJob> Start(const std::vector<int>& cells, Plants plants, size_t count,
                               int colourDepth, int cellSize, long firstRoundSegments,
                               int lineWidth) {
    BITMAP* picture = create_bitmap_ex(colourDepth, kColumns * cellSize, kRows * cellSize);
    if (picture) clear_bitmap(picture);
    return std::make_unique<DrawJob>(
        picture, static_cast<int>(count),
        [cells = std::vector<int>(cells.begin(), cells.begin() + count), plants = std::move(plants),
         cellSize, firstRoundSegments, lineWidth](DrawJob& job) {
            if (!job.Picture() || cells.empty()) return;
            DrawTrayCells(job.Picture(), cellSize, cells, Of(plants), &job.Part(0),
                          firstRoundSegments, {}, lineWidth);
        });
}

}  // namespace

std::unique_ptr<DrawJob> StartTrayDrawJob(const std::vector<int>& cells, std::vector<Plant> plants,
                                          int colourDepth, int cellSize, long firstRoundSegments,
                                          int lineWidth) {
    const size_t count = std::min(cells.size(), plants.size());
    plants.erase(plants.begin() + count, plants.end());
    return Start(cells, std::move(plants), count, colourDepth, cellSize, firstRoundSegments,
                 lineWidth);
}

std::unique_ptr<DrawJob> StartTrayDrawJobOn(const std::vector<int>& cells,
                                            const std::vector<Plant>* plants, int colourDepth) {
    assert(cells.size() == plants->size() && "a plant for every cell drawn");
    return Start(cells, plants, cells.size(), colourDepth, kCellSize, kFirstRoundSegments, 1);
}
