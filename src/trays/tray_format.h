// The byte form of a tray: 70 plants of 64 chromosome records, written out and judged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plants/plant.h"
#include "trays/tray_layout.h"
#include "trays/word_source.h"

constexpr int kChromosomeRecords = kPlantsPerTray * kChromosomeCount;
// lengthScale, angle, red, green, blue and the child count come before the child indices.
constexpr int kRecordHeaderWords = 6;

// What the bytes of a tray file amount to.
struct TrayFileCheck {
    // All 4,480 records are whole: the file can replace a tray.
    bool sound = false;
    // The first problem found, with the plant and chromosome it lies in; empty when sound.
    std::string problem;
    // Byte offset of the value at fault.
    long offset = 0;
    // Bytes the records take when sound; whatever follows them is ignored.
    long length = 0;
};

// Judges the bytes of a tray file. When they are sound and plants is given, *plants
// becomes the file's 70 plants; otherwise it is left exactly as it was. Values are taken
// as they are: odd floats and child indices outside 0 to 63 are kept for writing back.
// The chromosomes are filled by copying into the old plants' places, so no random
// numbers are drawn (a shorter list is first filled up with random plants).
TrayFileCheck ReadTrayFile(const unsigned char* data, size_t size, std::vector<Plant>* plants);

// The same judgement over words as they come from a file, read once from its start;
// in.size is the file's length. No more memory is taken than the plants built need.
TrayFileCheck ReadTrayRecords(WordSource& in, std::vector<Plant>* plants);

// The records of the given plants in file order: 70 plants of 64 chromosomes make a tray file.
std::vector<unsigned char> TrayFileBytes(const std::vector<Plant>& plants);

// The length and FNV-1a hash of TrayFileBytes(plants), without making the bytes.
struct TrayBytesSum {
    int64_t size = 0;
    uint64_t hash = 0;
};
TrayBytesSum SumTrayFileBytes(const std::vector<Plant>& plants);
