// Gone plants: every plant the history holds that no tray and no album entry holds now.
#pragma once

#include <cstdint>
#include <vector>

#include "history/history_store.h"
#include "plants/plant.h"

struct GonePlant {
    int64_t genome = 0;
    // The step that overwrote it last: its id, time (seconds since 1970), kind and place.
    int64_t step = 0;
    int64_t time = 0;
    StepKind how = StepKind::File;
    int tray = 0;
    int cell = 0;
    Plant plant;
};

// Newest first (by the step that overwrote each); false with store.error set when the history
// cannot be read.
bool ListGonePlants(HistoryStore& store, std::vector<GonePlant>* gone);
// The gone plant of that genome id; false with store.error empty when it is not gone.
bool FindGonePlant(HistoryStore& store, int64_t genome, GonePlant* plant);
