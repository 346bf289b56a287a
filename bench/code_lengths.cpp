// The lengths of plant codes: random plants and every plant of the corpus, each read back
// and checked to be the plant it was made from.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_corpus.h"
#include "codes/plant_code.h"

namespace {

constexpr int kRandomPlants = 1000;

// The shortest starts at the largest size_t, so the first Add always replaces it. Lengths 40 and
// 50 leave 40, 50, a total of 90 and a count of 2, from which Row prints a mean of 45.0.
struct Lengths {
    size_t shortest = SIZE_MAX;
    size_t longest = 0;
    size_t total = 0;
    int count = 0;
    void Add(size_t n) {
        shortest = std::min(shortest, n);
        longest = std::max(longest, n);
        total += n;
        count++;
    }
};

// The code's length; a code that does not read back as its plant ends the run.
size_t CodeLength(const Plant& plant, const std::string& what) {
    const std::string code = PlantCode(plant);
    const CodeReading reading = ReadPlantCode(code);
    // Reading without an error is not enough: the plant read must also equal the one encoded.
    if (!reading.ok || !(reading.plant == plant)) {
        std::fprintf(stderr, "code-lengths: the code of %s does not read back: %s\n", what.c_str(),
                     reading.message.c_str());
        std::exit(1);
    }
    return code.size();
}

// The widths match the heading printed in main. The mean divides by the count, so at least one
// length must have been added.
void Row(const char* name, const Lengths& lengths, const char* extra = "") {
    std::printf("%-16s %6zu %8.1f %8zu%s\n", name, lengths.shortest,
                static_cast<double>(lengths.total) / lengths.count, lengths.longest, extra);
}

}  // namespace

// code-lengths [--cache=FILE]: the corpus as draw-bench keeps it, bred when the file lacks it.
int main(int argc, char** argv) {
    std::string cache = std::string(argv[0]) + "-corpus.bin";
    // The 8 is the length of "--cache=". Other words are ignored, and the last cache given wins.
    for (int i = 1; i < argc; i++)
        if (std::string(argv[i]).rfind("--cache=", 0) == 0) cache = std::string(argv[i]).substr(8);
    install_allegro(SYSTEM_NONE, &errno, atexit);
    std::printf("%-16s %6s %8s %8s\n", "characters", "least", "mean", "most");
    // A fixed seed gives the same random plants, and so the same first row, in each run.
    srand(1);
    Lengths random;
    for (int i = 0; i < kRandomPlants; i++)
        random.Add(CodeLength(Plant(), "random plant " + std::to_string(i)));
    Row("random plants", random);
    uint64_t bushiestSegments = 0;
    std::string bushiestName;
    size_t bushiestLength = 0;
    for (const CorpusTray& entry : LoadOrBreedCorpus(cache)) {
        Lengths lengths;
        for (size_t k = 0; k < entry.tray.plants.size(); k++)
            lengths.Add(
                CodeLength(entry.tray.plants[k], entry.name + " cell " + std::to_string(k)));
        const std::vector<uint64_t> counts = TraySegmentCounts(entry.tray, kSelectionCap);
        // The counts are in cell order, so the position found is also the plant's index. Among
        // equal counts, such as several at the cap, the first cell wins.
        const size_t bushiest = std::max_element(counts.begin(), counts.end()) - counts.begin();
        // This plant already passed the read-back above under its full name. A "+" marks a count
        // that reached the cap and is therefore only a lower bound.
        const std::string extra = "   bushiest plant " +
                                  std::to_string(CodeLength(entry.tray.plants[bushiest], "")) +
                                  " (" + std::to_string(counts[bushiest]) +
                                  (counts[bushiest] >= kSelectionCap ? "+" : "") + " segments)";
        Row(entry.name.c_str(), lengths, extra.c_str());
        // Equal counts move on to the later tray, unlike within a tray: if two trays both reach
        // the cap, the last one is named in the closing line.
        if (counts[bushiest] >= bushiestSegments) {
            bushiestSegments = counts[bushiest];
            bushiestName = entry.name + " cell " + std::to_string(bushiest);
            bushiestLength = CodeLength(entry.tray.plants[bushiest], bushiestName);
        }
    }
    std::printf("the bushiest plant of the corpus, %s (%llu%s segments): %zu characters\n",
                bushiestName.c_str(), static_cast<unsigned long long>(bushiestSegments),
                bushiestSegments >= kSelectionCap ? "+" : "", bushiestLength);
    return 0;
}
END_OF_MAIN()
