// How many segments the plain recursion draws for a plant, found without drawing.
#pragma once

#include <cstdint>

#include "plant.h"

// The segments that Plant::Draw makes with this trunk length, minLength and depth, where
// every end point stays within range (true of every plant grown from normal genomes at the
// program's scales), or `cap` when there are at least that many.
uint64_t CountSegments(const Plant& plant, int length, float minLength, int depth, uint64_t cap);
