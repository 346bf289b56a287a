// Breeding: a new list of 70 children, each chromosome from one parent or a fresh mutation.
#pragma once

#include <array>
#include <vector>

#include "plant.h"

constexpr int kMutationMask = 31;
constexpr int kParentChoiceBit = 8;

// Where one chromosome of a bred child came from.
enum class ChromosomeOrigin : unsigned char { Parent1 = 0, Parent2 = 1, Fresh = 2 };
using ChildOrigins = std::array<ChromosomeOrigin, kChromosomeCount>;

// Builds 70 children of the two parents, painting the black progress bar after each.
// The lists are prepared without drawing random numbers; the draws are exactly those of
// the choices, in child and chromosome order.
// With origins given, (*origins)[k][i] tells where chromosome i of child k came from.
std::vector<Plant> BreedChildren(const Plant& parent1, const Plant& parent2,
                                 std::vector<ChildOrigins>* origins = nullptr);
