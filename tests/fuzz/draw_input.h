// The bytes of one fuzzed drawing: a small bitmap, its clip, the root, trunk, thinnest
// branch and depth, then one plant's chromosome records as a tray file holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plants/plant.h"

// A plant of no chromosomes, made without drawing random numbers.
Plant BlankPlant();

struct DrawInput {
    int width = 80, height = 80;
    // As set_clip_rect takes it, edges included; the library clamps it to the bitmap.
    int clipX1 = 0, clipY1 = 0, clipX2 = 79, clipY2 = 79;
    int x = 0, y = 0, length = 0;
    float minLength = 0;
    int depth = 0;
    int colourDepth = 32;
    Plant plant = BlankPlant();
};

// Bitmaps stay small, so one drawing is cheap and needs no worker threads.
constexpr int kMaxFuzzBitmapSide = 128;
// Clip edges reach this far beyond the bitmap on each side.
constexpr int kClipOverhang = 8;
constexpr int kHeaderBytes = 20;
// Depths up to a few past the program's 16.
constexpr int kDepthChoices = 19;
constexpr int kColourDepths[] = {32, 24, 16, 15};

// Tray files of the program hold at most 5 children per chromosome; a few more still
// repeat and name chromosomes outside the plant, while the count of calls stays small.
constexpr uint32_t kMostFuzzChildren = 12;

// Every byte string is some drawing: missing header bytes count as zero, and the plant has
// as many chromosomes as there are records (at most 64), the last one cut to what is left;
// children past kMostFuzzChildren are skipped.
DrawInput DecodeDrawInput(const uint8_t* data, size_t size);

// The bytes that decode to input (its fields already in their ranges).
std::vector<uint8_t> EncodeDrawInput(const DrawInput& input);
