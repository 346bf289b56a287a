// Breeding the corpus: each generation the two plants with the most segments at tray scale are
// bred into the next tray, parents back at their cells as the program does it.
#include "bench_corpus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "plants/breeding.h"
#include "plants/length_count.h"
#include "plants/parallel_for.h"
#include "trays/tray_breeding.h"

namespace {

// Each seed starts its own line of trays: two seeds at four kept generations, with the worst case,
// make nine trays.
const int kSeeds[] = {1, 2};
// Ascending, because Breed stops at the last entry and a larger one placed earlier would not be
// reached. Generation 0 is the tray before breeding.
const int kGenerations[] = {0, 3, 10, 30};
// Stored first in the cache and compared by Read. Raise it when the layout, the seeds or the
// breeding change, since Read has no other sign that a cache is stale.
constexpr uint32_t kCacheVersion = 1;

std::vector<CorpusTray> Breed() {
    std::vector<CorpusTray> corpus;
    for (int seed : kSeeds) {
        // Seeding comes before the tray is built, so rand() calls in building and breeding follow
        // from the seed.
        srand(seed);
        PlantTray tray;
        for (int generation = 0;; generation++) {
            if (std::count(std::begin(kGenerations), std::end(kGenerations), generation))
                corpus.push_back(
                    {"seed " + std::to_string(seed) + " gen " + std::to_string(generation), tray});
            // The test sits between keeping and breeding, so generation 30 is kept after 30
            // breedings and no further one is made.
            if (generation == kGenerations[std::size(kGenerations) - 1]) break;
            const std::vector<uint64_t> counts = TraySegmentCounts(tray, kSelectionCap);
            // One pass finds the two largest counts. Counts 5, 9, 7 give first 1 and second 0 at
            // cell 1, then second 2 at cell 2. Ties keep the earlier cell, so if all counts reach
            // the cap the parents are cells 0 and 1.
            int first = 0, second = 1;
            for (int i = 0; i < kPlantsPerTray; i++) {
                if (counts[i] > counts[first]) {
                    second = first;
                    first = i;
                } else if (i != first && (counts[i] > counts[second] || second == first)) {
                    second = i;
                }
            }
            // A cell index splits into column and row: index kColumns + 2 is column 2 of row 1.
            // The tray is overwritten, so the next pass counts the children.
            BreedIntoTray(tray, tray.plants[first], first % kColumns, first / kColumns,
                          tray.plants[second], second % kColumns, second / kColumns);
            fprintf(stderr, "seed %d generation %d bred from cells %d and %d\n", seed,
                    generation + 1, first, second);
        }
    }
    // Hand-made worst cases: five distinct children everywhere and almost no shrinking.
    srand(99);
    PlantTray worst;
    for (Plant& plant : worst.plants) {
        for (Plant::Chromosome& c : plant.chromosomes) {
            // Ranges from 0.97 to 0.99997, so it stays below 1.
            c.lengthScale = 0.97f + 0.03f * static_cast<float>(rand() % 1000) / 1000.0f;
            c.children.clear();
            // Repeats are drawn again: 3, 3, 7 keeps 3 and 7. This ends only if kChromosomeCount
            // is at least 5. A chromosome may be its own child.
            while (c.children.size() < 5) {
                const int k = rand() % kChromosomeCount;
                if (std::find(c.children.begin(), c.children.end(), k) == c.children.end())
                    c.children.push_back(k);
            }
        }
    }
    corpus.push_back({"worst case", worst});
    return corpus;
}

// Writes the raw bytes of T, so the argument's type fixes the size in the file and Get must use
// the same type.
template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool Get(std::ifstream& in, T* value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(value), sizeof *value));
}

void Write(const std::string& file, const std::vector<CorpusTray>& corpus) {
    std::ofstream out(file, std::ios::binary);
    Put(out, kCacheVersion);
    Put(out, static_cast<uint32_t>(corpus.size()));
    for (const CorpusTray& t : corpus) {
        Put(out, static_cast<uint32_t>(t.name.size()));
        out.write(t.name.data(), t.name.size());
        for (const Plant& plant : t.tray.plants) {
            for (const Plant::Chromosome& c : plant.chromosomes) {
                Put(out, c.red), Put(out, c.green), Put(out, c.blue);
                Put(out, c.lengthScale), Put(out, c.angle);
                Put(out, static_cast<uint32_t>(c.children.size()));
                for (int k : c.children) Put(out, k);
            }
        }
    }
}

// Reads the fields in the order Write puts them. On false, the corpus may already hold the trays
// read before the failure.
bool Read(const std::string& file, std::vector<CorpusTray>* corpus) {
    std::ifstream in(file, std::ios::binary);
    uint32_t version = 0, trays = 0;
    // A file that cannot be opened fails at the first Get, so it needs no test of its own.
    if (!Get(in, &version) || version != kCacheVersion || !Get(in, &trays)) return false;
    for (uint32_t t = 0; t < trays; t++) {
        uint32_t size = 0;
        if (!Get(in, &size)) return false;
        std::string name(size, ' ');
        in.read(name.data(), size);
        // The file holds no plant or chromosome counts: the loops fill those the tray already has.
        CorpusTray entry{name, PlantTray(Plant::Blank)};
        for (Plant& plant : entry.tray.plants) {
            for (Plant::Chromosome& c : plant.chromosomes) {
                uint32_t children = 0;
                if (!Get(in, &c.red) || !Get(in, &c.green) || !Get(in, &c.blue) ||
                    !Get(in, &c.lengthScale) || !Get(in, &c.angle) || !Get(in, &children))
                    return false;
                c.children.resize(children);
                for (int& k : c.children)
                    if (!Get(in, &k)) return false;
            }
        }
        corpus->push_back(std::move(entry));
    }
    return true;
}

}  // namespace

std::vector<uint64_t> TraySegmentCounts(const PlantTray& tray, uint64_t cap) {
    std::vector<uint64_t> counts(tray.plants.size());
    // Each call writes just its own element of the presized vector, so the workers need no lock.
    ParallelFor(static_cast<int>(counts.size()), WorkerCount(static_cast<int>(counts.size())),
                [&](int, int i) {
                    counts[i] = CountSegmentsByLength(tray.plants[i], kCellTrunkLength,
                                                      kCellMinLength, kDrawDepth, cap);
                });
    return counts;
}

std::vector<CorpusTray> LoadOrBreedCorpus(const std::string& cacheFile) {
    std::vector<CorpusTray> corpus;
    if (Read(cacheFile, &corpus)) return corpus;
    fprintf(stderr, "breeding the corpus into %s\n", cacheFile.c_str());
    // Assignment also drops trays left by a failed Read.
    corpus = Breed();
    Write(cacheFile, corpus);
    return corpus;
}
