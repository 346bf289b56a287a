// Plant codes: one plant as a line of text to paste into a chat or an e-mail, and back.
#pragma once

#include <cstddef>
#include <string>

#include "plants/plant.h"
#include "trays/tray_file.h"

// Every code starts with this tag, followed by one character naming its version: 1 for a
// code of at most kShortCodeBlocks blocks, 2 for a longer one, whose blocks count their
// numbers further and which ends in a check of the whole code.
constexpr char kPlantCodeTag[] = "PB";
constexpr char kPlantCodeVersion = '1';
constexpr char kLongPlantCodeVersion = '2';
constexpr size_t kShortCodeBlocks = 64;

// The longest code of a plant that a tray file can hold: a child takes at most 39 bits (6.5
// characters) where the file takes 4 bytes, more than any other field takes for its bytes,
// and every 60 characters carry 2 more of checks.
constexpr long long kLongestPlantCode = kMaxTrayFileBytes * 13 / 8 * 31 / 30 + 64;
// The most text a reader of codes takes in: the longest code with room for the line breaks
// and spaces a mail program puts into it. More than that holds no code a tray can take.
constexpr long long kPlantCodeTextMost = kLongestPlantCode + kLongestPlantCode / 8;

// The code of a plant: every field of its 64 chromosomes exactly as a tray file holds them
// (float bits, colour changes, child lists of any length). A plant with fewer chromosomes is
// taken as filled up with blank ones, as a tray file is written.
std::string PlantCode(const Plant& plant);

// What reading a plant code found. White space and line breaks anywhere are ignored.
struct CodeReading {
    // The text is a whole, undamaged code: plant is the plant it holds.
    bool ok = false;
    // Blank unless ok.
    Plant plant{Plant::Blank};
    // The text starts with the tag, so it is meant as a plant code; otherwise it is
    // something else and the caller says so in its own words.
    bool isCode = false;
    // When a code is damaged: the character (counted from 1, white space not counted) where
    // the damage was found; 0 otherwise.
    size_t damagedAt = 0;
    // Why the code cannot be read, e.g. "The plant code is damaged at character 212";
    // empty when ok.
    std::string message;
};

// The characters of text that count in a code: all but white space and line breaks, the
// no-break, wide and zero-width spaces of Unicode (in UTF-8) included.
std::string CodeCharacters(const std::string& text);

// Reads a plant code; a damaged one never yields a plant.
CodeReading ReadPlantCode(const std::string& text);
