// Breeding: a new list of 70 children, each chromosome from one parent or a fresh mutation.
#pragma once

#include <vector>

#include "plant.h"
#include "progress.h"

constexpr int kMutationMask = 31;
constexpr int kParentChoiceBit = 8;
// One child for every cell of a tray.
constexpr int kChildCount = 70;

// Builds 70 children of the two parents, reporting step k once child k is made. The lists
// are prepared without drawing random numbers; the draws are exactly those of the choices,
// in child and chromosome order.
std::vector<Plant> BreedChildren(const Plant& parent1, const Plant& parent2,
                                 const Progress& progress = {});
