// Where the plants of a family tree live now, and which of them the tree meets twice.
#pragma once

#include <string>
#include <vector>

#include "history/history_store.h"
#include "history/pedigree.h"
#include "trays/plant_tray.h"

// Sets each present place's home to the first cell, in tray order (tray 0 first, each tray
// in reading order), that holds an equal genome; a plant no tray holds is gone (tray -1).
// From the trays themselves, as the program holds them:
void LocatePedigree(const PlantTray (&trays)[kTrayCount], std::vector<PedigreeNode>* tree);
// From the trays as the history's latest step left them, by genome number:
void LocatePedigree(const HistoryStore& store, std::vector<PedigreeNode>* tree);

// Numbers the plants met at more than one place: 1 for the first such plant in place order,
// 2 for the next, and so on; every place of one plant carries its number. The others get 0.
void MarkSharedPlants(std::vector<PedigreeNode>* tree);

// "tray 3 (4,2)" for tray 3, column 4, row 2; "gone" for a plant no tray holds.
std::string HomeText(const PedigreeNode& node);
