// The tray of 70 plants: cell addressing with clamping, drawing and random refill.
#include "plant_tray.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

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

Plant PlantTray::GetPlant(int column, int row) const {
    return plants[ClampColumn(column) + ClampRow(row) * kColumns];
}

void PlantTray::SetPlant(int column, int row, const Plant& plant) {
    plants[ClampColumn(column) + ClampRow(row) * kColumns] = plant;
}

void DrawCell(BITMAP* bitmap, const Plant& plant, int column, int row) {
    const int x = column * kCellSize;
    const int y = row * kCellSize;
    set_clip_rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1);
    plant.Draw(bitmap, x + kCellRootX, y + kCellRootY, kCellTrunkLength, kCellMinLength,
               kDrawDepth);
    rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourWhite);
}

static void PaintFinishedCell(int column, int row) {
    // Progress shows on the screen itself; the next frame covers it.
    if (!screen) return;
    const int x = column * kCellSize;
    const int y = row * kCellSize;
    rectfill(screen, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourWhite);
}

// A cell is drawn as tiles of this many to a side, so that threads left without cells can
// share the tiles of a slow one.
constexpr int kTilesAcross = 4;
constexpr int kTilesPerCell = kTilesAcross * kTilesAcross;
constexpr int kTileSize = kCellSize / kTilesAcross;

// One cell's drawing: its reach tables, published by the thread that took the cell, and its
// tiles, which any thread may take.
struct CellWork {
    std::atomic<const PlantReach*> reach{nullptr};
    std::atomic<int> nextTile{0};
    std::atomic<int> tilesLeft{kTilesPerCell};
};

static void DrawTile(BITMAP* bitmap, const Plant& plant, const PlantReach& reach, int cell,
                     int tile, CoverageMask* mask) {
    const int x = (cell % kColumns) * kCellSize;
    const int y = (cell / kColumns) * kCellSize;
    const int left = x + (tile % kTilesAcross) * kTileSize;
    const int top = y + (tile / kTilesAcross) * kTileSize;
    DrawPlantInClip(bitmap, plant, reach, x + kCellRootX, y + kCellRootY, kCellTrunkLength,
                    kCellMinLength, kDrawDepth, {left, top, left + kTileSize, top + kTileSize},
                    mask);
}

// The cells' plants drawn by worker threads through the fast path, while this thread fills
// the finished cells on the screen in reading order. Each pixel depends only on the segments
// that cover it and cells never overlap on a bitmap that holds the whole grid, so tiles may
// be drawn in any order.
static void DrawCellsInParallel(BITMAP* bitmap, const std::vector<Plant>& plants, int workers) {
    std::vector<std::atomic<bool>> done(kPlantsPerTray);
    std::vector<CellWork> cells(kPlantsPerTray);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<int> next{0};
    auto finishTile = [&](int i) {
        if (--cells[i].tilesLeft > 0) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            done[i] = true;
        }
        finished.notify_one();
    };
    // Takes a tile of cell i when one is left.
    auto takeTile = [&](int i, const PlantReach& reach, CoverageMask* mask) {
        const int tile = cells[i].nextTile++;
        if (tile >= kTilesPerCell) return false;
        DrawTile(bitmap, plants[i], reach, i, tile, mask);
        finishTile(i);
        return true;
    };
    auto work = [&] {
        DrawScratch scratch;
        for (int i = next++; i < kPlantsPerTray; i = next++) {
            ComputePlantReach(plants[i], kDrawDepth, kCellTrunkLength, kCellMinLength,
                              &scratch.reach);
            cells[i].reach = &scratch.reach;
            while (takeTile(i, scratch.reach, &scratch.mask)) {
            }
            // Tiles other threads took still read these tables.
            while (cells[i].tilesLeft > 0) std::this_thread::yield();
        }
        // No cell is left to take: help with the tiles of cells still being drawn.
        for (bool helped = true; helped;) {
            helped = false;
            for (int i = 0; i < kPlantsPerTray && !helped; i++) {
                const PlantReach* reach = cells[i].reach;
                if (reach && cells[i].tilesLeft > 0) helped = takeTile(i, *reach, &scratch.mask);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; w++) threads.emplace_back(work);
    for (int i = 0; i < kPlantsPerTray; i++) {
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [&] { return done[i].load(); });
        lock.unlock();
        PaintFinishedCell(i % kColumns, i / kColumns);
    }
    for (std::thread& t : threads) t.join();
    for (int row = 0; row < kRows; row++) {
        for (int column = 0; column < kColumns; column++) {
            const int x = column * kCellSize;
            const int y = row * kCellSize;
            set_clip_rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1);
            rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourWhite);
        }
    }
}

void PlantTray::Draw(BITMAP* bitmap) const {
    if (plants.size() < kPlantsPerTray) return;
    const int workers = WorkerCount(kPlantsPerTray);
    if (workers > 1 && CanDrawFast(bitmap, kDrawDepth) && is_memory_bitmap(bitmap) &&
        bitmap->w >= kGridWidth && bitmap->h >= kGridHeight) {
        DrawCellsInParallel(bitmap, plants, workers);
    } else {
        for (int row = 0; row < kRows; row++) {
            for (int column = 0; column < kColumns; column++) {
                DrawCell(bitmap, plants[column + row * kColumns], column, row);
                PaintFinishedCell(column, row);
            }
        }
    }
    set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
}

void PaintProgressBar(int index) {
    if (!screen) return;
    rectfill(screen, 0, 0, index * SCREEN_W / kProgressDivisor, SCREEN_H - 1, kColourBlack);
}

// The bar after item `index`, painted only where it has grown since the item before: the
// screen ends up the same, since nothing else draws on it between the items of one refill,
// and the ten trays made at start-up no longer repaint the whole screen 700 times.
static void ExtendProgressBar(int index) {
    if (!screen) return;
    const int from = index > 0 ? (index - 1) * SCREEN_W / kProgressDivisor : 0;
    rectfill(screen, from, 0, index * SCREEN_W / kProgressDivisor, SCREEN_H - 1, kColourBlack);
}

void PlantTray::Randomise() {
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
        ExtendProgressBar(i);
    }
}
