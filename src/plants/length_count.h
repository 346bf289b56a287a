// A plant's segments counted from the lengths alone, without drawing or any geometry.
#pragma once

#include <cstdint>

#include "plants/plant.h"

// The segments that Plant::Draw makes with this trunk length, minLength and depth when every
// end point stays within range (true of every plant grown from normal genomes at the
// program's scales), or `cap` when there are at least that many. The exact count of any
// genome walks the plain recursion (plain_walk.h).
uint64_t CountSegmentsByLength(const Plant& plant, int length, float minLength, int depth,
                               uint64_t cap);
