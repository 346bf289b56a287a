// Tray file sizes from the lengths of the child lists alone: a record is six words and a word
// for each child.
#include "trays/tray_size.h"

#include <algorithm>
#include <cassert>

#include "files/little_endian.h"
#include "trays/tray_format.h"
#include "trays/tray_layout.h"

namespace {

int64_t RecordBytes(size_t children) {
    return static_cast<int64_t>(kRecordHeaderWords + children) * kWordSize;
}

// The largest plant whose every chromosome is one of a's, one of b's or a random one.
int64_t LargestMixBytes(const Plant& a, const Plant& b) {
    assert(a.chromosomes.size() == b.chromosomes.size() && "plants of different lengths");
    int64_t bytes = 0;
    for (size_t i = 0; i < a.chromosomes.size(); i++) {
        const size_t children =
            std::max({a.chromosomes[i].children.size(), b.chromosomes[i].children.size(),
                      static_cast<size_t>(kMaxRandomChildren)});
        bytes += RecordBytes(children);
    }
    return bytes;
}

}  // namespace

int64_t PlantFileBytes(const Plant& plant) {
    int64_t bytes = 0;
    for (const Plant::Chromosome& c : plant.chromosomes) bytes += RecordBytes(c.children.size());
    return bytes;
}

int64_t TrayFileSize(const std::vector<Plant>& plants) {
    int64_t bytes = 0;
    for (const Plant& plant : plants) bytes += PlantFileBytes(plant);
    return bytes;
}

int64_t TrayFileSizeWith(const std::vector<Plant>& plants, int index, const Plant& plant) {
    assert(index >= 0 && static_cast<size_t>(index) < plants.size() && "a cell outside the tray");
    return TrayFileSize(plants) - PlantFileBytes(plants[static_cast<size_t>(index)]) +
           PlantFileBytes(plant);
}

std::string TrayTooLargeText(int64_t size) {
    return "the tray would take " + std::to_string(size) +
           " bytes, more than a tray file can hold (" + std::to_string(kMaxTrayFileBytes) +
           " bytes)";
}

int64_t BredTrayFileBound(const Plant& parent1, const Plant& parent2) {
    // Both parents go back into their cells; every other cell holds a child.
    return PlantFileBytes(parent1) + PlantFileBytes(parent2) +
           (kPlantsPerTray - 2) * LargestMixBytes(parent1, parent2);
}

int64_t MutatedTrayFileBound(const Plant& parent) {
    return PlantFileBytes(parent) + (kPlantsPerTray - 1) * LargestMixBytes(parent, parent);
}
