// Writes a sound tray file whose first plant holds one long child list that nothing draws, so
// its plant code is about as long as the list: the clipboard benchmark's plant for K.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/little_endian.h"
#include "trays/tray_format.h"

namespace {

void Put(std::vector<unsigned char>* bytes, uint32_t word) {
    unsigned char encoded[kWordSize];
    EncodeWord(word, encoded);
    bytes->insert(bytes->end(), encoded, encoded + kWordSize);
}

}  // namespace

// long-plant-tray OUT.plt CHILDREN: chromosome 3 of plant (0,0) lists CHILDREN children, each
// a chromosome (0 to 63, six bits of a code each); chromosome 0 of every plant grows 1 and 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: long-plant-tray OUT.plt CHILDREN\n");
        return 2;
    }
    const long long children = atoll(argv[2]);
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(children) * kWordSize + (1 << 20));
    for (int k = 0; k < kPlantsPerTray; k++) {
        for (int i = 0; i < kChromosomeCount; i++) {
            Put(&bytes, FloatBits(0.6f + 0.005f * ((k + i) % 40)));
            Put(&bytes, FloatBits(static_cast<float>((k * 13 + i * 5) % 256)));
            Put(&bytes, IntBits(k % 9 - 4));
            Put(&bytes, IntBits(i % 5 - 2));
            Put(&bytes, IntBits(1));
            if (i == 0) {
                Put(&bytes, 2);
                Put(&bytes, 1);
                Put(&bytes, 2);
                continue;
            }
            const long long count = k == 0 && i == 3 ? children : 0;
            Put(&bytes, static_cast<uint32_t>(count));
            for (long long n = 0; n < count; n++)
                Put(&bytes, static_cast<uint32_t>(n % kChromosomeCount));
        }
    }
    FILE* file = fopen(argv[1], "wb");
    if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || fclose(file) != 0) {
        fprintf(stderr, "long-plant-tray: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
