// Breeding two parents into 70 children.
#include "plants/breeding.h"

#include <cassert>

#include "plants/random_source.h"

std::vector<Plant> BreedChildren(const Plant& parent1, const Plant& parent2,
                                 const Progress& progress, std::vector<ChildOrigins>* origins) {
    assert(parent1.chromosomes.size() == kChromosomeCount &&
           parent2.chromosomes.size() == kChromosomeCount && "a parent without 64 chromosomes");
    std::vector<Plant> children;
    children.reserve(kChildCount);
    // Replaces whatever the caller's list held, so that every [k][i] written below exists.
    if (origins) origins->assign(kChildCount, ChildOrigins{});
    for (int k = 0; k < kChildCount; k++) {
        // A copy of parent 1 gives the child its 64 slots; every one is overwritten below.
        Plant child = parent1;
        for (int i = 0; i < kChromosomeCount; i++) {
            // With mask 31, a draw whose low five bits are all zero, such as 0, 32 or 64, gives a
            // fresh chromosome: one value in 32.
            const int r1 = kw_source();
            if ((r1 & kMutationMask) == 0) {
                child.chromosomes[i] = Plant::Chromosome();
                if (origins) (*origins)[k][i] = ChromosomeOrigin::Fresh;
            } else {
                // Drawn only for an inherited chromosome; an added or dropped call here would
                // shift every later choice.
                const int r2 = kw_source();
                // Only bit 8 decides: 8 to 15 take parent 1, 0 to 7 and 16 to 23 take parent 2.
                const Plant& from = (r2 & kParentChoiceBit) ? parent1 : parent2;
                child.chromosomes[i] = from.chromosomes[i];
                if (origins)
                    (*origins)[k][i] = (r2 & kParentChoiceBit) ? ChromosomeOrigin::Parent1
                                                               : ChromosomeOrigin::Parent2;
            }
        }
        children.push_back(std::move(child));
        if (progress) progress(k);
    }
    return children;
}
