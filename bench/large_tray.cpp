// Writes a sound tray file of a given length whose bytes are long child lists nothing draws.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/little_endian.h"
#include "trays/tray_format.h"

namespace {

// Chromosome 0 grows chromosomes 1 and 2 and nothing else, so the long lists of the
// chromosomes past them are read, hashed, recorded and written, but never drawn.
constexpr int kDrawnChromosomes = 3;
constexpr long long kRecordsBytes = kChromosomeRecords * kRecordHeaderWords * kWordSize;

void Put(std::vector<unsigned char>* bytes, uint32_t word) {
    unsigned char encoded[kWordSize];
    EncodeWord(word, encoded);
    bytes->insert(bytes->end(), encoded, encoded + kWordSize);
}

}  // namespace

// large-tray OUT.plt BYTES [SEED]: a tray of BYTES bytes (at least 108,080, a multiple of 4);
// trays of different seeds hold no plant in common.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        fprintf(stderr, "usage: large-tray OUT.plt BYTES [SEED]\n");
        return 2;
    }
    const long long size = atoll(argv[2]);
    const int seed = argc == 4 ? atoi(argv[3]) : 0;
    if (size < kRecordsBytes + 8 * kPlantsPerTray || size % kWordSize != 0) {
        fprintf(stderr, "large-tray: BYTES must be a multiple of 4 from %lld up\n",
                kRecordsBytes + 8 * kPlantsPerTray);
        return 2;
    }
    // Every trunk's two children take two of the entries.
    const long long entries =
        (size - kRecordsBytes) / static_cast<long long>(kWordSize) - 2 * kPlantsPerTray;
    // The entries are spread evenly over every undrawn chromosome of every plant.
    const long long lists =
        static_cast<long long>(kPlantsPerTray) * (kChromosomeCount - kDrawnChromosomes);
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(size));
    long long list = 0;
    for (int k = 0; k < kPlantsPerTray; k++) {
        for (int i = 0; i < kChromosomeCount; i++) {
            Put(&bytes, FloatBits(0.6f + 0.005f * ((k + i + seed) % 40)));
            Put(&bytes, FloatBits(static_cast<float>((k * 13 + i * 5 + seed) % 256)));
            Put(&bytes, IntBits((k * 7 + seed) % 9 - 4));
            Put(&bytes, IntBits((i + seed) % 5 - 2));
            Put(&bytes, IntBits(1));
            if (i == 0) {
                Put(&bytes, 2);
                Put(&bytes, 1);
                Put(&bytes, 2);
                continue;
            }
            const long long count =
                i < kDrawnChromosomes ? 0 : entries / lists + (list++ < entries % lists ? 1 : 0);
            Put(&bytes, static_cast<uint32_t>(count));
            for (long long n = 0; n < count; n++)
                Put(&bytes, static_cast<uint32_t>((n + k + seed) % kChromosomeCount));
        }
    }
    FILE* file = fopen(argv[1], "wb");
    if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || fclose(file) != 0) {
        fprintf(stderr, "large-tray: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
