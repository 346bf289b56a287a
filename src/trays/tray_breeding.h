// A breeding as the program makes it: a whole tray of children with both parents put back.
#pragma once

#include <vector>

#include "plants/breeding.h"
#include "plants/progress.h"
#include "trays/plant_tray.h"

// Replaces the plants of tray with 70 children of the two parents and puts each parent
// back at its cell, parent 2 last, so it holds a cell that both name. The parents are
// taken as copies, so they may come from this very tray. Progress and origins are those
// of BreedChildren.
void BreedIntoTray(PlantTray& tray, Plant parent1, int column1, int row1, Plant parent2,
                   int column2, int row2, const Progress& progress = {},
                   std::vector<ChildOrigins>* origins = nullptr);
