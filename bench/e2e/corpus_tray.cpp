// Writes one tray of the drawing benchmark's corpus as a tray file, for the end-to-end benchmark.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_corpus.h"
#include "trays/tray_format.h"

// Enough to rank the bushiest plants; plants past it tie, and the first cell wins.
constexpr uint64_t kRankingCap = uint64_t{1} << 20;

// corpus-tray CACHE list: one line per corpus tray, "INDEX NAME".
// corpus-tray CACHE INDEX OUT.plt: writes that tray and prints the cells of its two
// plants with the most segments at tray scale, "COLUMN ROW COLUMN ROW".
int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: corpus-tray CACHE list | corpus-tray CACHE INDEX OUT.plt\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    const std::vector<CorpusTray> corpus = LoadOrBreedCorpus(argv[1]);
    if (std::string(argv[2]) == "list") {
        for (size_t i = 0; i < corpus.size(); i++) printf("%zu %s\n", i, corpus[i].name.c_str());
        return 0;
    }
    const size_t index = strtoul(argv[2], nullptr, 10);
    if (argc != 4 || index >= corpus.size()) {
        fprintf(stderr, "corpus-tray: no tray %s, or no output file\n", argv[2]);
        return 2;
    }
    const PlantTray& tray = corpus[index].tray;
    const std::vector<unsigned char> bytes = TrayFileBytes(tray.plants);
    FILE* out = fopen(argv[3], "wb");
    if (!out || fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || fclose(out) != 0) {
        fprintf(stderr, "corpus-tray: cannot write %s\n", argv[3]);
        return 1;
    }
    std::vector<uint64_t> counts = TraySegmentCounts(tray, kRankingCap);
    const int first = std::max_element(counts.begin(), counts.end()) - counts.begin();
    counts[first] = 0;
    const int second = std::max_element(counts.begin(), counts.end()) - counts.begin();
    printf("%d %d %d %d\n", first % kColumns, first / kColumns, second % kColumns,
           second / kColumns);
    return 0;
}
END_OF_MAIN()
