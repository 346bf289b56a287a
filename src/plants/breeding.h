// Breeding: a new list of 70 children, each chromosome from one parent or a fresh mutation.
#pragma once

#include <vector>

#include "plant.h"

constexpr int kMutationMask = 31;
constexpr int kParentChoiceBit = 8;

// Builds 70 children of the two parents, painting the black progress bar after each.
// The lists are prepared without drawing random numbers; the draws are exactly those of
// the choices, in child and chromosome order.
std::vector<Plant> BreedChildren(const Plant& parent1, const Plant& parent2);
