// Gone plants: every plant the history holds that no tray and no album entry holds now.
#pragma once

#include <cstdint>
#include <vector>

#include "history/history_store.h"
#include "plants/plant.h"

// Where a gone plant was and how it left. A history may hold hundreds of thousands; a plant,
// even a blank one, takes kilobytes, so lists hold places and a page reads only its plants.
struct GonePlace {
    int64_t genome = 0;
    // The step that overwrote it last: its id, time (seconds since 1970), kind and place.
    int64_t step = 0;
    int64_t time = 0;
    StepKind how = StepKind::File;
    int tray = 0;
    int cell = 0;
    // It left when that step was undone (the step put it there), not by the step itself.
    bool undone = false;
};

struct GonePlant {
    GonePlace place;
    // Blank until read: a plant made any other way draws random numbers.
    Plant plant{Plant::Blank};
};

// Every gone plant's place, newest first (by the step that overwrote each), at the cost of
// reading the steps once: for a list, or a page that reads only the plants it shows
// (FindGonePlant, LoadGenome); false with store.error set when the history cannot be read.
bool ListGoneGenomes(HistoryStore& store, std::vector<GonePlace>* gone);
// The gone plant of that genome id; false with store.error empty when it is not gone.
bool FindGonePlant(HistoryStore& store, int64_t genome, GonePlant* plant);
