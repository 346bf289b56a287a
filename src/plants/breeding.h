// Breeding: a new list of 70 children, each chromosome from one parent or a fresh mutation.
#pragma once

#include <array>
#include <vector>

#include "plants/plant.h"
#include "plants/progress.h"

constexpr int kMutationMask = 31;
constexpr int kParentChoiceBit = 8;
// One child for every cell of a tray.
constexpr int kChildCount = 70;

// Where one chromosome of a bred child came from; a mutant's chromosomes are its parent's
// (Parent1) or changed by a mutation (Mutated).
enum class ChromosomeOrigin : unsigned char { Parent1 = 0, Parent2 = 1, Fresh = 2, Mutated = 3 };
using ChildOrigins = std::array<ChromosomeOrigin, kChromosomeCount>;

// Builds 70 children of the two parents, reporting step k once child k is made. The lists
// are prepared without drawing random numbers; the draws are exactly those of the choices,
// in child and chromosome order.
// With origins given, (*origins)[k][i] tells where chromosome i of child k came from.
std::vector<Plant> BreedChildren(const Plant& parent1, const Plant& parent2,
                                 const Progress& progress = {},
                                 std::vector<ChildOrigins>* origins = nullptr);
