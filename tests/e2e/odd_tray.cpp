// Writes sound tray files of odd shapes for the tool's tests, word by word, little-endian.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds the whole file in memory as 70 x 64 records, plant after plant, and writes it out in one
// go at the end. The kind argument picks which records get children and how many. Bad arguments
// end in the usage text before the output is opened, so they leave an existing file as it was.
constexpr int kPlants = 70;
constexpr int kChromosomes = 64;
// The words Record writes before the children: scale, angle, three of colour, child count. The
// sizes in self-loops hold only while the two agree.
constexpr int kHeaderWords = 6;
// The bare tray's trunk: one short segment.
constexpr float kBareScale = 0.25f;

struct Writer {
    std::vector<unsigned char> bytes;
    void Word(uint32_t w) {
        for (int i = 0; i < 4; i++) bytes.push_back(static_cast<unsigned char>(w >> (8 * i)));
    }
    void Float(float f) {
        // The float's bits are copied, not its value converted, so the file holds exactly the
        // number given.
        uint32_t w;
        std::memcpy(&w, &f, sizeof w);
        Word(w);
    }
    // One chromosome record: its lengthScale, a fixed angle and colour, and its children.
    void Record(float scale, const std::vector<int32_t>& children) {
        Float(scale);
        Float(10.0f);
        Word(8);
        Word(4);
        Word(2);
        Word(static_cast<uint32_t>(children.size()));
        for (int32_t k : children) Word(static_cast<uint32_t>(k));
    }
};

int Usage() {
    std::fprintf(stderr,
                 "usage: odd-tray OUT self-trunk COUNT SCALE   (cell 0,0's trunk lists itself\n"
                 "                                              COUNT times; the rest bare)\n"
                 "       odd-tray OUT self-loops BYTES SCALE   (every chromosome lists itself,\n"
                 "                                              the file BYTES long)\n"
                 "       odd-tray OUT long-code COUNT SCALE    (cell 0,0's trunk lists COUNT\n"
                 "                                              numbers of the longest code)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return Usage();
    const std::string kind = argv[2];
    const long count = std::strtol(argv[3], nullptr, 10);
    const float scale = std::strtof(argv[4], nullptr);
    Writer out;
    if (kind == "self-trunk") {
        for (int p = 0; p < kPlants; p++) {
            for (int c = 0; c < kChromosomes; c++) {
                if (p == 0 && c == 0) {
                    out.Record(scale, std::vector<int32_t>(count, 0));
                } else {
                    out.Record(kBareScale, {});
                }
            }
        }
    } else if (kind == "long-code") {
        // Numbers far past the 64 chromosomes, which no drawing follows, each taking about
        // seven characters of a plant code where the file takes four bytes.
        std::vector<int32_t> children(count);
        for (long i = 0; i < count; i++) children[i] = static_cast<int32_t>(2000000000 + i % 1000);
        for (int p = 0; p < kPlants; p++)
            for (int c = 0; c < kChromosomes; c++)
                out.Record(p == 0 && c == 0 ? scale : kBareScale,
                           p == 0 && c == 0 ? children : std::vector<int32_t>());
    } else if (kind == "self-loops") {
        // The words left after the records' headers, shared out as evenly as they go.
        const long records = kPlants * kChromosomes;
        const long childWords = count / 4 - records * kHeaderWords;
        if (childWords < 0) return Usage();
        for (long r = 0; r < records; r++) {
            const long children = childWords / records + (r < childWords % records ? 1 : 0);
            out.Record(scale,
                       std::vector<int32_t>(children, static_cast<int32_t>(r % kChromosomes)));
        }
    } else {
        return Usage();
    }
    FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.bytes.data(), 1, out.bytes.size(), f) != out.bytes.size() ||
        std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
