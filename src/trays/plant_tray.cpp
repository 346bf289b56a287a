// The tray of 70 plants: cell addressing with clamping, drawing and random refill.
#include "trays/plant_tray.h"

#include <allegro.h>

#include <algorithm>
#include <numeric>

#include "trays/cell_box.h"
#include "trays/tray_drawing.h"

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
    DrawTrayCells(bitmap, kCellSize, {column + row * kColumns}, {plant});
    ClipToCell(bitmap, CellAt(column, row));
}

void PlantTray::Draw(BITMAP* bitmap, const Progress& progress) const {
    if (plants.size() < kPlantsPerTray) return;
    std::vector<int> cells(kPlantsPerTray);
    std::iota(cells.begin(), cells.end(), 0);
    DrawTrayCells(bitmap, kCellSize, cells, plants, nullptr, 0, progress);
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
