// The ten tray files, Save/Tray0.plt to Save/Tray9.plt: read at start-up, written at the end.
#pragma once

#include <string>
#include <vector>

#include "plant_tray.h"

constexpr int kTrayCount = 10;

// The program never creates the directory; without it nothing is read or written.
constexpr char kSaveDirectory[] = "Save";
constexpr char kTrayFileFormat[] = "Save/Tray%d.plt";
// A tray is written beside its file under this suffix and then renamed over it.
constexpr char kTemporarySuffix[] = ".tmp";
// A file that cannot be read as a whole tray is kept under this suffix, never overwritten.
constexpr char kDamagedSuffix[] = ".damaged";
// The one message of the tray files: tray number, file name, reason.
constexpr char kTraySaveFailed[] = "Tray %d could not be saved to %s: %s";

std::string TrayFileName(int tray);

// Reads a whole file through the library, four bytes per call; false when it cannot be opened.
bool ReadFileBytes(const std::string& name, std::vector<unsigned char>* bytes);

// Replaces every tray whose file holds a whole tray; the others keep their plants.
void LoadTrays(PlantTray trays[kTrayCount]);

// Writes every tray to its file through a flushed temporary file renamed over it. A file
// there that is not a whole tray, or holds bytes after it, is first moved aside.
void SaveTrays(PlantTray trays[kTrayCount]);
