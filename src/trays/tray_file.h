// The ten tray files, Save/Tray0.plt to Save/Tray9.plt: read at start-up, written at the end.
#pragma once

#include "plant_tray.h"

constexpr int kTrayCount = 10;

// Replaces every tray whose file can be read; the others keep their plants.
void LoadTrays(PlantTray trays[kTrayCount]);

// Writes every tray to its file.
void SaveTrays(PlantTray trays[kTrayCount]);
