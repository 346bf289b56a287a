// Fuzz target: the tray file reader on any bytes, checked against the tray writer. A sound
// file's records written back are its own bytes; the judgement is the same whether or not
// plants are built, a damaged file leaves the plants exactly as they were, and the records
// of a sound file are sound on their own while any shorter prefix is not.
#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/little_endian.h"
#include "fuzz_check.h"
#include "plants/plant.h"
#include "trays/tray_format.h"

namespace {

// The plants a read replaces: fixed random ones, so a failed read can be compared with them.
// Only the first keeps its children: the reader copies the old plants before it reads, and
// copying 4,480 child lists each time would take most of the target's time.
const std::vector<Plant>& Before() {
    static const std::vector<Plant> plants = [] {
        srand(1);
        std::vector<Plant> random(kPlantsPerTray);
        for (size_t k = 1; k < random.size(); k++)
            for (Plant::Chromosome& c : random[k].chromosomes) c.children.clear();
        return random;
    }();
    return plants;
}

// Plant equality field by field and bit for bit, as operator== has it, in plain loops: the
// sanitizer's checks on many small memcmp calls would take most of the target's time.
bool SamePlants(const std::vector<Plant>& a, const std::vector<Plant>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); k++) {
        const std::vector<Plant::Chromosome>& ca = a[k].chromosomes;
        const std::vector<Plant::Chromosome>& cb = b[k].chromosomes;
        if (ca.size() != cb.size()) return false;
        for (size_t i = 0; i < ca.size(); i++) {
            const Plant::Chromosome &x = ca[i], &y = cb[i];
            if (FloatBits(x.lengthScale) != FloatBits(y.lengthScale) ||
                FloatBits(x.angle) != FloatBits(y.angle) || x.red != y.red || x.green != y.green ||
                x.blue != y.blue || x.children.size() != y.children.size())
                return false;
            for (size_t j = 0; j < x.children.size(); j++)
                if (x.children[j] != y.children[j]) return false;
        }
    }
    return true;
}

bool SameCheck(const TrayFileCheck& a, const TrayFileCheck& b) {
    return a.sound == b.sound && a.problem == b.problem && a.offset == b.offset &&
           a.length == b.length;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    Before();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TrayFileCheck judged = ReadTrayFile(data, size, nullptr);
    // Kept between inputs and put back only after a sound read, which replaced it.
    static std::vector<Plant> plants = Before();
    const TrayFileCheck read = ReadTrayFile(data, size, &plants);
    FUZZ_CHECK(SameCheck(judged, read), "judging and reading disagree");
    if (!read.sound) {
        FUZZ_CHECK(!read.problem.empty(), "a damaged file without a problem");
        FUZZ_CHECK(read.offset >= 0 && static_cast<size_t>(read.offset) <= size,
                   "a problem outside the file");
        FUZZ_CHECK(read.length == 0, "a damaged file with a length");
        FUZZ_CHECK(SamePlants(plants, Before()), "a damaged file changed the plants");
        return 0;
    }
    FUZZ_CHECK(read.problem.empty(), "a sound file with a problem");
    FUZZ_CHECK(read.length > 0 && static_cast<size_t>(read.length) <= size,
               "a sound file's records outside it");
    FUZZ_CHECK(plants.size() == kPlantsPerTray, "a sound file read into other than 70 plants");
    for (const Plant& plant : plants)
        FUZZ_CHECK(plant.chromosomes.size() == kChromosomeCount,
                   "a plant read with other than 64 chromosomes");
    const std::vector<unsigned char> written = TrayFileBytes(plants);
    FUZZ_CHECK(written.size() == static_cast<size_t>(read.length) &&
                   std::memcmp(written.data(), data, written.size()) == 0,
               "the records written back differ from the file's");
    const TrayFileCheck records = ReadTrayFile(data, static_cast<size_t>(read.length), nullptr);
    FUZZ_CHECK(records.sound && records.length == read.length, "the records alone are not sound");
    const TrayFileCheck shorter = ReadTrayFile(data, static_cast<size_t>(read.length) - 1, nullptr);
    FUZZ_CHECK(!shorter.sound, "a file cut short is still sound");
    plants = Before();
    return 0;
}
