// Trays for the plant-tool tests: the program's own first trays for a fixed clock, as files.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tray_file_fixtures.h"
#include "trays/plant_tray.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"

// The program seeds from the clock and makes its ten trays first; at 2026-01-01 00:00:00
// UTC its Save folder holds these trays.
constexpr unsigned kSeedOf2026 = 1767225600u;

inline std::vector<std::vector<Plant>> SeededTrays(unsigned seed) {
    srand(seed);
    std::vector<std::vector<Plant>> trays;
    for (int t = 0; t < kTrayCount; t++) trays.push_back(PlantTray().plants);
    return trays;
}

// Tray 8 of that clock: cell (0, 6) holds its bushiest plant, 404055 segments in the tray.
constexpr int kBushyTray = 8;
constexpr int kBushyColumn = 0;
constexpr int kBushyRow = 6;

inline void WriteTray(const std::string& path, const std::vector<Plant>& plants) {
    WriteFile(path, TrayFileBytes(plants));
}
