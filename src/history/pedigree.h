// A plant's family tree: its ancestors from the history, and where each of them lives now.
#pragma once

#include <cstdint>
#include <vector>

#include "history/history_store.h"
#include "plants/breeding.h"

// Generations of ancestors the program's pedigree screen shows, and the most a picture can.
constexpr int kPedigreeGenerations = 3;
constexpr int kMaxPedigreeGenerations = 8;

// One place in the tree. Places are numbered as in a heap: 0 is the plant itself, and the
// parents of place i are 2i + 1 (parent 1, on the left) and 2i + 2 (parent 2).
struct PedigreeNode {
    // The tree reaches this place: it is the plant or a parent of a bred plant.
    bool present = false;
    // The history knows where the plant came from: it was bred.
    bool bred = false;
    Plant plant{Plant::Blank};
    ChildOrigins origins{};
    // The history's number for the plant; 0 when it does not hold it.
    int64_t id = 0;
    // Where the plant lives now (see pedigree_homes.h): the tray, or -1 when no tray holds
    // it, and the cell.
    int homeTray = -1;
    int homeColumn = 0;
    int homeRow = 0;
    // Above zero, the plant is met at more than one place, and every place of it carries
    // this number.
    int shared = 0;
};

int PedigreePlaces(int generations);

// The tree of the plant stored under id (or of plant, looked up by its genome; a plant the
// history does not hold is of unknown origin). False with store.error set on failure.
bool LoadPedigree(HistoryStore& store, int64_t id, int generations,
                  std::vector<PedigreeNode>* tree);
bool LoadPedigreeOfPlant(HistoryStore& store, const Plant& plant, int generations,
                         std::vector<PedigreeNode>* tree);
