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

// The cells' plants drawn by worker threads, each into its own cell through the fast path,
// while this thread fills the finished cells on the screen in reading order. Cells never
// overlap on a bitmap that holds the whole grid, so the order of drawing does not matter.
static void DrawCellsInParallel(BITMAP* bitmap, const std::vector<Plant>& plants, int workers) {
    std::vector<std::atomic<bool>> done(kPlantsPerTray);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<int> next{0};
    auto work = [&] {
        DrawScratch scratch;
        for (int i = next++; i < kPlantsPerTray; i = next++) {
            const int x = (i % kColumns) * kCellSize;
            const int y = (i / kColumns) * kCellSize;
            ComputePlantReach(plants[i], kDrawDepth, kCellTrunkLength, kCellMinLength,
                              &scratch.reach);
            DrawPlantInClip(bitmap, plants[i], scratch.reach, x + kCellRootX, y + kCellRootY,
                            kCellTrunkLength, kCellMinLength, kDrawDepth,
                            {x, y, x + kCellSize, y + kCellSize}, &scratch.mask);
            {
                std::lock_guard<std::mutex> lock(mutex);
                done[i] = true;
            }
            finished.notify_one();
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
        PaintProgressBar(i);
    }
}
