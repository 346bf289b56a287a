// The tray job's picture and its drawing.
#include "trays/tray_draw_job.h"

#include <allegro.h>

#include <algorithm>

namespace {

// Each entry keeps as many cells as it has plants.
std::unique_ptr<DrawJob> StartJob(BITMAP* picture, std::vector<TrayCells> trays, int cellSize,
                                  long firstRoundSegments, int lineWidth) {
    int parts = 0;
    for (TrayCells& tray : trays) {
        // Surplus cells or plants are dropped, so 3 cells with 5 plants become 3 of each, and
        // cells.size() alone then gives the entry's number of parts.
        const size_t count = std::min(tray.cells.size(), tray.plants.size());
        tray.cells.resize(count);
        tray.plants.erase(tray.plants.begin() + count, tray.plants.end());
        parts += static_cast<int>(count);
    }
    return std::make_unique<DrawJob>(
        picture, parts,
        [trays = std::move(trays), cellSize, firstRoundSegments, lineWidth](DrawJob& job) {
            // The index of the current entry's first part: entries of 3 and 2 cells start at parts
            // 0 and 3.
            int first = 0;
            for (const TrayCells& tray : trays) {
                // Looked at between entries only; within one, DrawTrayCells heeds the control of
                // each part.
                if (job.Control().StopRequested()) return;
                // A picture that could not be made: nothing to draw into.
                if (!tray.target.bitmap && !tray.target.sink) return;
                // An empty last entry would otherwise ask for a part one past the end.
                if (!tray.cells.empty())
                    DrawTrayCells(tray.target, cellSize, tray.cells, tray.plants, &job.Part(first),
                                  firstRoundSegments, {}, lineWidth);
                first += static_cast<int>(tray.cells.size());
            }
        });
}

}  // namespace

std::unique_ptr<DrawJob> StartTrayDrawJob(const std::vector<int>& cells, std::vector<Plant> plants,
                                          int colourDepth, int cellSize, long firstRoundSegments,
                                          int lineWidth) {
    BITMAP* picture = create_bitmap_ex(colourDepth, kColumns * cellSize, kRows * cellSize);
    // DrawTrayCells leaves pixels outside the given cells alone, so without this they would keep
    // whatever the new bitmap's memory held.
    if (picture) clear_bitmap(picture);
    std::vector<TrayCells> trays;
    trays.push_back({picture, cells, std::move(plants)});
    return StartJob(picture, std::move(trays), cellSize, firstRoundSegments, lineWidth);
}

std::unique_ptr<DrawJob> StartTrayDrawJob(std::vector<TrayCells> trays, int cellSize,
                                          long firstRoundSegments, int lineWidth) {
    // An entry with neither bitmap nor sink ends the drawing, leaving later entries undrawn too.
    return StartJob(nullptr, std::move(trays), cellSize, firstRoundSegments, lineWidth);
}
