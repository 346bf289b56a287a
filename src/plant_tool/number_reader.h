// Plain decimal numbers as plant-tool's options take them: digits only, no sign, space or prefix.
#pragma once

#include <string>

// The integers a number may be, both ends included.
struct Range {
    int low;
    int high;
};

// Each reads the whole text or fails, leaving its destinations as they were.
bool ReadInteger(const std::string& text, Range range, int* value);
// Two integers around one separator, as in "3,4" or "1600x1200".
bool ReadPair(const std::string& text, char separator, Range first, Range second, int* a, int* b);
// Seconds above 0 and at most most, as in "2" or "0.25".
bool ReadSeconds(const std::string& text, double most, double* seconds);
