// The tray of 70 plants: cell addressing with clamping, drawing and random refill.
#include "plant_tray.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>

#include "cell_box.h"
#include "fast_draw.h"
#include "parallel_for.h"

static int ClampColumn(int column) {
    return std::clamp(column, 0, kColumns - 1);
}
static int ClampRow(int row) {
    return std::clamp(row, 0, kRows - 1);
}

PlantTray::PlantTray() {
    Randomise();
}

PlantTray::PlantTray(const Progress& progress) {
    Randomise(progress);
}

PlantTray::PlantTray(Plant::BlankTag) : plants(kPlantsPerTray, Plant(Plant::Blank)) {}

Plant PlantTray::GetPlant(int column, int row) const {
    return plants[ClampColumn(column) + ClampRow(row) * kColumns];
}

void PlantTray::SetPlant(int column, int row, const Plant& plant) {
    plants[ClampColumn(column) + ClampRow(row) * kColumns] = plant;
}

void DrawCell(BITMAP* bitmap, const Plant& plant, int column, int row) {
    const CellBox cell = CellAt(column, row);
    ClipToCell(bitmap, cell);
    plant.Draw(bitmap, cell.rootX, cell.rootY, cell.trunkLength, cell.minLength, kDrawDepth);
    FrameCell(bitmap, cell);
}

// A cell is drawn as tiles, this many to a side: a tile's mask answers faster than the
// cell's, and its clip alone hides more subtrees.
constexpr int kTilesAcross = 2;
constexpr int kTilesPerCell = kTilesAcross * kTilesAcross;
constexpr int kTileSize = kCellSize / kTilesAcross;
static_assert(kTileSize * kTilesAcross == kCellSize, "tiles must make up the cell");

// The cells shared out over every core, each drawn through the fast path by one thread with
// its own tables and mask. Each pixel depends only on the segments that cover it and the
// cells of a bitmap that holds the whole grid never overlap, so cells may be drawn in any
// order. The calling thread frames the drawn cells and reports them in reading order as it
// goes, and the rest once all are drawn.
static void DrawCellsInParallel(BITMAP* bitmap, const std::vector<Plant>& plants,
                                const Progress& progress) {
    std::vector<std::atomic<bool>> drawn(kPlantsPerTray);
    int reported = 0;
    auto reportDrawn = [&] {
        while (reported < kPlantsPerTray && drawn[reported].load(std::memory_order_acquire)) {
            // No thread draws into a drawn cell, so its frame may go in now.
            const CellBox cell = CellAt(reported);
            ClipToCell(bitmap, cell);
            FrameCell(bitmap, cell);
            if (progress) progress(reported);
            reported++;
        }
    };
    const int workers = WorkerCount(kPlantsPerTray);
    std::vector<DrawScratch> scratch(workers);
    ParallelFor(kPlantsPerTray, workers, [&](int worker, int i) {
        const CellBox cell = CellAt(i);
        DrawScratch& own = scratch[worker];
        ComputePlantReach(plants[i], kDrawDepth, cell.trunkLength, cell.minLength, &own.reach);
        for (int tile = 0; tile < kTilesPerCell; tile++) {
            const int left = cell.x + tile % kTilesAcross * kTileSize;
            const int top = cell.y + tile / kTilesAcross * kTileSize;
            DrawPlantInClip(bitmap, plants[i], own.reach, cell.rootX, cell.rootY, cell.trunkLength,
                            cell.minLength, kDrawDepth,
                            {left, top, left + kTileSize, top + kTileSize}, &own.mask);
        }
        drawn[i].store(true, std::memory_order_release);
        // Only the calling thread reports: it is the one that may paint the screen.
        if (worker == 0) reportDrawn();
    });
    reportDrawn();
}

void PlantTray::Draw(BITMAP* bitmap, const Progress& progress) const {
    if (plants.size() < kPlantsPerTray) return;
    if (WorkerCount(kPlantsPerTray) > 1 && CanDrawFast(bitmap, kDrawDepth) &&
        is_memory_bitmap(bitmap) && bitmap->w >= kGridWidth && bitmap->h >= kGridHeight) {
        DrawCellsInParallel(bitmap, plants, progress);
    } else {
        for (int i = 0; i < kPlantsPerTray; i++) {
            DrawCell(bitmap, plants[i], i % kColumns, i / kColumns);
            if (progress) progress(i);
        }
    }
    set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
}

void PlantTray::Randomise(const Progress& progress) {
    // Growing with resize would make random plants out of order, so slots are
    // only ever filled with the plant made for them.
    if (plants.size() > kPlantsPerTray) plants.erase(plants.begin() + kPlantsPerTray, plants.end());
    plants.reserve(kPlantsPerTray);
    for (int i = 0; i < kPlantsPerTray; i++) {
        if (i < static_cast<int>(plants.size())) {
            plants[i] = Plant();
        } else {
            plants.push_back(Plant());
        }
        if (progress) progress(i);
    }
}
