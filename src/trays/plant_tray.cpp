// The tray of 70 plants: cell addressing with clamping, drawing and random refill.
#include "plant_tray.h"

#include <allegro.h>

#include <algorithm>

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

void PlantTray::Draw(BITMAP* bitmap) const {
    if (plants.size() < kPlantsPerTray) return;
    for (int row = 0; row < kRows; row++) {
        for (int column = 0; column < kColumns; column++) {
            DrawCell(bitmap, plants[column + row * kColumns], column, row);
            // Progress shows on the screen itself; the next frame covers it.
            if (screen) {
                const int x = column * kCellSize;
                const int y = row * kCellSize;
                rectfill(screen, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourWhite);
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
