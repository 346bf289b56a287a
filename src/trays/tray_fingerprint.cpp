// Every field of every chromosome mixed into four lanes, so that the multiplications of
// neighbouring words overlap; FNV-1a takes a byte at a time and is ten times slower. A
// fingerprint lives for the run only, so the host's byte order does not matter.
#include "trays/tray_fingerprint.h"

#include <cstring>

#include "files/little_endian.h"

namespace {

constexpr uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;

inline uint64_t Mix(uint64_t lane, uint64_t word) {
    lane = (lane ^ word) * kMultiplier;
    return lane ^ (lane >> 31);
}

struct Lanes {
    uint64_t lane[4] = {1, 2, 3, 4};
    unsigned next = 0;

    void Add(uint64_t word) {
        lane[next] = Mix(lane[next], word);
        next = (next + 1) & 3;
    }
};

uint64_t Pair(uint32_t low, uint32_t high) {
    return static_cast<uint64_t>(low) | static_cast<uint64_t>(high) << 32;
}

}  // namespace

uint64_t TrayFingerprint(const std::vector<Plant>& plants) {
    Lanes lanes;
    for (const Plant& plant : plants) {
        lanes.Add(plant.chromosomes.size());
        for (const Plant::Chromosome& c : plant.chromosomes) {
            lanes.Add(Pair(FloatBits(c.lengthScale), FloatBits(c.angle)));
            lanes.Add(Pair(IntBits(c.red), IntBits(c.green)));
            lanes.Add(Pair(IntBits(c.blue), static_cast<uint32_t>(c.children.size())));
            const int* children = c.children.data();
            const size_t count = c.children.size();
            size_t i = 0;
            // Eight entries a round, two to a lane: the lanes' multiplications run side by side.
            for (; i + 8 <= count; i += 8) {
                for (int l = 0; l < 4; l++) {
                    uint64_t word;
                    std::memcpy(&word, children + i + 2 * l, sizeof word);
                    lanes.lane[l] = Mix(lanes.lane[l], word);
                }
            }
            for (; i < count; i++) lanes.Add(IntBits(children[i]));
        }
    }
    uint64_t fingerprint = plants.size();
    for (uint64_t lane : lanes.lane) fingerprint = Mix(fingerprint, lane);
    return fingerprint;
}
