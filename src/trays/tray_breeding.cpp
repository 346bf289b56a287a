// A breeding into a tray, with the parents put back at their cells.
#include "trays/tray_breeding.h"

static_assert(kChildCount == kPlantsPerTray, "a breeding fills one tray");

void BreedIntoTray(PlantTray& tray, Plant parent1, int column1, int row1, Plant parent2,
                   int column2, int row2, const Progress& progress,
                   std::vector<ChildOrigins>* origins) {
    tray.plants = BreedChildren(parent1, parent2, progress, origins);
    tray.SetPlant(column1, row1, parent1);
    tray.SetPlant(column2, row2, parent2);
}
