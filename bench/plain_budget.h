// The plain recursion with a time budget, for drawings that would take it minutes.
#pragma once

#include <cstdint>

#include "plants/plant.h"
#include "trays/plant_tray.h"

struct BITMAP;

struct BudgetedRun {
    double seconds;
    uint64_t segments;
    bool finished;
};

// Draws as DrawPlantPlain does, segment for segment, giving up once `budget` seconds pass.
BudgetedRun DrawPlainWithin(BITMAP* bitmap, const Plant& plant, int x, int y, int length,
                            float minLength, int depth, double budget);

// Draws the tray as PlantTray::Draw does, through the plain recursion, within the budget.
BudgetedRun DrawTrayPlainWithin(BITMAP* bitmap, const PlantTray& tray, double budget);
