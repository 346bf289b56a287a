// Fuzz target: the plant code reader on any text. A code read as a plant is that plant's
// own code (white space aside), a changed character of it is refused and placed, and two of
// its blocks swapped are refused; text that is not read yields no plant, a message, and for
// a code a place inside it.
#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "codes/plant_code.h"
#include "fuzz_check.h"
#include "plants/plant.h"

namespace {

// Field by field, bit for bit: the blank plant a refused code leaves.
bool IsBlank(const Plant& plant) {
    if (plant.chromosomes.size() != kChromosomeCount) return false;
    const Plant::Chromosome blank(Plant::Blank);
    for (const Plant::Chromosome& c : plant.chromosomes)
        if (!(c == blank)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CodeReading reading = ReadPlantCode(text);
    const std::string code = CodeCharacters(text);
    if (!reading.ok) {
        FUZZ_CHECK(!reading.message.empty(), "a refused code without a message");
        FUZZ_CHECK(IsBlank(reading.plant), "a refused code gave a plant");
        if (reading.isCode)
            FUZZ_CHECK(reading.damagedAt >= 1 && reading.damagedAt <= code.size(),
                       "damage placed outside the code");
        else
            FUZZ_CHECK(reading.damagedAt == 0, "no code, yet damage placed");
        return 0;
    }
    FUZZ_CHECK(reading.isCode && reading.message.empty() && reading.damagedAt == 0,
               "a code read with a problem");
    FUZZ_CHECK(reading.plant.chromosomes.size() == kChromosomeCount,
               "a plant read with other than 64 chromosomes");
    FUZZ_CHECK(PlantCode(reading.plant) == code, "the plant's code is not the code read");
    // One character past the tag changed, at a place the code itself picks.
    uint32_t hash = 2166136261u;
    for (char c : code) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const size_t at = 3 + hash % (code.size() - 3);
    std::string changed = code;
    changed[at] = changed[at] == 'A' ? 'B' : 'A';
    const CodeReading damaged = ReadPlantCode(changed);
    FUZZ_CHECK(!damaged.ok && damaged.damagedAt == at + 1, "a changed character not found");
    // Two whole blocks that differ, swapped at places the code picks: refused.
    const size_t blocks = (code.size() - 3) / 62;
    if (blocks >= 2) {
        const size_t first = hash / 7 % (blocks - 1),
                     second = first + 1 + hash / 11 % (blocks - 1 - first);
        std::string swapped = code;
        std::swap_ranges(swapped.begin() + 3 + first * 62, swapped.begin() + 3 + (first + 1) * 62,
                         swapped.begin() + 3 + second * 62);
        if (swapped != code) {
            const CodeReading moved = ReadPlantCode(swapped);
            FUZZ_CHECK(!moved.ok, "two blocks swapped, yet read");
        }
    }
    return 0;
}
