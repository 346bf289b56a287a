// The benchmark's trays: bushiest-selection lineages from fixed seeds and a worst case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "trays/plant_tray.h"

// Segment counts stop here; a count at the cap is a lower bound.
constexpr uint64_t kSelectionCap = uint64_t{1} << 26;

struct CorpusTray {
    std::string name;
    PlantTray tray;
};

// Segments of each plant drawn at tray scale, up to `cap`, counted on every core.
std::vector<uint64_t> TraySegmentCounts(const PlantTray& tray, uint64_t cap);

// The corpus, read from cacheFile when it holds it, else bred and written there.
std::vector<CorpusTray> LoadOrBreedCorpus(const std::string& cacheFile);
