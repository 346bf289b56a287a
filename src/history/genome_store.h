// Genomes in the history: stored once by content, a bred child as its parents and choices.
#pragma once

#include <cstdint>

#include "history/history_store.h"
#include "plants/breeding.h"

// What the history knows of a genome's origin.
struct GenomeOrigin {
    // Both zero for a plant of unknown origin (random, or read from a file).
    int64_t parent1 = 0;
    int64_t parent2 = 0;
    ChildOrigins origins{};
};

// Keeps a plant in memory under its id.
void CacheGenome(HistoryStore& store, int64_t id, const Plant& plant);
// The same for a plant of ordinary size only: copying one with millions of child entries
// would cost more than rebuilding it, should it ever be asked for.
void CacheGenomeIfSmall(HistoryStore& store, int64_t id, const Plant& plant);
// Forgets the oldest plants kept in memory once they are many; call outside a transaction.
void TrimGenomeCache(HistoryStore& store);

// The plant stored under id; false with store.error set when there is none or it is unreadable.
bool LoadGenome(HistoryStore& store, int64_t id, Plant* plant);
bool LoadGenomeOrigin(HistoryStore& store, int64_t id, GenomeOrigin* origin);

// The id of a stored genome equal to plant: 0 when there is none, -1 on failure.
int64_t FindGenome(HistoryStore& store, const Plant& plant);

// Whether the genome stored under id is plant: 1 yes, 0 no, -1 on failure. The plant is not
// encoded: it is compared with the copy in memory, or with the stored chromosomes as they
// are read.
int IsGenome(HistoryStore& store, int64_t id, const Plant& plant);

// The id of plant, stored first as a plant of unknown origin when it is new; 0 on failure.
// Call within a transaction.
int64_t StoreGenome(HistoryStore& store, const Plant& plant);

// Stores a bred genome's chromosomes whole as well, once it becomes a parent: rebuilding any
// plant then reads at most its own row and its parents'. Call within a transaction.
bool KeepGenomeWhole(HistoryStore& store, int64_t id, const Plant& plant);

// A mutant's origins: each chromosome its parent's (Parent1) or changed (Mutated).
ChildOrigins MutantOrigins(const Plant& parent, const Plant& mutant);

// The id of child, stored first as bred from the stored parents when it is new. A child
// that does not match its parents and origins is stored whole instead; 0 on failure.
int64_t StoreBredGenome(HistoryStore& store, const Plant& child, int64_t parent1Id,
                        const Plant& parent1, int64_t parent2Id, const Plant& parent2,
                        const ChildOrigins& origins);
