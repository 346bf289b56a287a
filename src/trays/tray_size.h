// How large a tray's file would be, checked before a command makes the tray: no tray is ever
// written that the reader would refuse as too long.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plants/plant.h"

// No sound tray comes near this size; a larger file is damaged and is never read.
constexpr long long kMaxTrayFileBytes = 64LL * 1024 * 1024;
// The same limit as the messages give it.
constexpr long long kMaxTrayFileMebibytes = kMaxTrayFileBytes / (1024 * 1024);

// The bytes one plant's records take in a tray file, counted without making them.
int64_t PlantFileBytes(const Plant& plant);

// The length of the tray file of plants: what TrayFileBytes(plants) would make.
int64_t TrayFileSize(const std::vector<Plant>& plants);

// The length of that file with plant in place of plants[index].
int64_t TrayFileSizeWith(const std::vector<Plant>& plants, int index, const Plant& plant);

// Whether a file of that many bytes is one the reader takes.
inline bool TrayFileFits(int64_t bytes) {
    return bytes <= kMaxTrayFileBytes;
}

// Why a tray of size bytes is not written: "the tray would take ... bytes, more than ...".
std::string TrayTooLargeText(int64_t size);

// The most bytes the file of a tray bred from the two parents can take, whatever the random
// choices: every chromosome of a child is one parent's or a fresh one, which has at most
// kMaxRandomChildren children.
int64_t BredTrayFileBound(const Plant& parent1, const Plant& parent2);

// The most bytes the file of a tray of mutants of parent can take: a mutation adds a child
// only to a list shorter than kMaxRandomChildren, so no list grows past that or its own length.
int64_t MutatedTrayFileBound(const Plant& parent);
