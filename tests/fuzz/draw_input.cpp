// Decoding and encoding the bytes of one fuzzed drawing.
#include "draw_input.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "files/little_endian.h"
#include "trays/tray_format.h"

namespace {

// Little-endian words over the input's bytes, never read past their end.
struct ByteReader {
    const unsigned char* data;
    size_t size;
    size_t position = 0;

    // Cannot wrap below zero, since position only moves forward after a whole word has been found
    // to fit.
    size_t Remaining() const { return size - position; }

    // False, with nothing consumed, when fewer than four bytes are left.
    bool ReadWord(uint32_t* word) {
        if (Remaining() < kWordSize) return false;
        *word = DecodeWord(data + position);
        position += kWordSize;
        return true;
    }
};

// Folds the bytes in from the highest address down, so the first byte ends up lowest: 34 12 in hex
// gives 0x1234. The caller keeps at + count within the header and count at 4 or less.
uint32_t Bytes(const uint8_t* header, int at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; i--) value = value << 8 | header[at + i];
    return value;
}

// Copying the bits keeps the sign without a narrowing conversion: FF FF becomes -1.
int16_t Signed16(const uint8_t* header, int at) {
    const uint16_t bits = static_cast<uint16_t>(Bytes(header, at, 2));
    int16_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The inverse of Bytes: the lowest byte goes out first.
void Put(std::vector<uint8_t>* bytes, uint32_t value, int count) {
    for (int i = 0; i < count; i++) bytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Plants and chromosomes only come random; these are made once and then copied.
const Plant& Prototype() {
    static const Plant plant;
    return plant;
}

}  // namespace

Plant BlankPlant() {
    Plant plant = Prototype();
    plant.chromosomes.clear();
    return plant;
}

DrawInput DecodeDrawInput(const uint8_t* data, size_t size) {
    uint8_t header[kHeaderBytes] = {};
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0) std::memcpy(header, data, std::min<size_t>(size, kHeaderBytes));
    DrawInput in;
    in.width = header[0] % kMaxFuzzBitmapSide + 1;
    in.height = header[1] % kMaxFuzzBitmapSide + 1;
    // For a width of 80 the remainder is 0 to 95 and the edge -8 to 87. The two edges are drawn
    // independently, so the second may lie before the first.
    in.clipX1 = header[2] % (in.width + 2 * kClipOverhang) - kClipOverhang;
    in.clipY1 = header[3] % (in.height + 2 * kClipOverhang) - kClipOverhang;
    in.clipX2 = header[4] % (in.width + 2 * kClipOverhang) - kClipOverhang;
    in.clipY2 = header[5] % (in.height + 2 * kClipOverhang) - kClipOverhang;
    in.x = Signed16(header, 6);
    in.y = Signed16(header, 8);
    // Any bit pattern is let through here, so the length may be negative and minLength may be NaN
    // or infinite.
    in.length = IntFromBits(Bytes(header, 10, 4));
    in.minLength = FloatFromBits(Bytes(header, 14, 4));
    in.depth = header[18] % kDepthChoices;
    in.colourDepth = kColourDepths[header[19] % std::size(kColourDepths)];

    in.plant.chromosomes.clear();
    // Returning here also keeps the subtraction below from wrapping around.
    if (size <= kHeaderBytes) return in;
    ByteReader reader{data + kHeaderBytes, size - kHeaderBytes};
    while (in.plant.chromosomes.size() < kChromosomeCount) {
        uint32_t words[kRecordHeaderWords];
        int got = 0;
        while (got < kRecordHeaderWords && reader.ReadWord(&words[got])) got++;
        // A record without all its fixed words is dropped whole; only a child list may be cut
        // short.
        if (got < kRecordHeaderWords) break;
        Plant::Chromosome c = Prototype().chromosomes[0];
        c.lengthScale = FloatFromBits(words[0]);
        c.angle = FloatFromBits(words[1]);
        c.red = IntFromBits(words[2]);
        c.green = IntFromBits(words[3]);
        c.blue = IntFromBits(words[4]);
        // A huge stored count is held to the words really left: 1000 with 40 bytes remaining
        // becomes 10.
        const uint32_t count = std::min<uint32_t>(words[5], reader.Remaining() / kWordSize);
        c.children.clear();
        for (uint32_t i = 0; i < count; i++) {
            uint32_t word = 0;
            reader.ReadWord(&word);
            // Children past the limit are still read, so that the next record starts at its proper
            // place.
            if (i < kMostFuzzChildren) c.children.push_back(IntFromBits(word));
        }
        in.plant.chromosomes.push_back(std::move(c));
    }
    return in;
}

std::vector<uint8_t> EncodeDrawInput(const DrawInput& in) {
    std::vector<uint8_t> bytes;
    // Adding the overhang first makes an edge in range non-negative: with width 80, edge -8 is
    // stored as 0 and edge 0 as 8.
    auto inRange = [](int value, int range) { return static_cast<uint8_t>(value % range); };
    bytes.push_back(static_cast<uint8_t>(in.width - 1));
    bytes.push_back(static_cast<uint8_t>(in.height - 1));
    bytes.push_back(inRange(in.clipX1 + kClipOverhang, in.width + 2 * kClipOverhang));
    bytes.push_back(inRange(in.clipY1 + kClipOverhang, in.height + 2 * kClipOverhang));
    bytes.push_back(inRange(in.clipX2 + kClipOverhang, in.width + 2 * kClipOverhang));
    bytes.push_back(inRange(in.clipY2 + kClipOverhang, in.height + 2 * kClipOverhang));
    Put(&bytes, static_cast<uint16_t>(in.x), 2);
    Put(&bytes, static_cast<uint16_t>(in.y), 2);
    Put(&bytes, IntBits(in.length), 4);
    Put(&bytes, FloatBits(in.minLength), 4);
    bytes.push_back(static_cast<uint8_t>(in.depth));
    const int* colour =
        std::find(std::begin(kColourDepths), std::end(kColourDepths), in.colourDepth);
    // The table index is stored, not the depth itself, so 16 becomes 2. The depth must be one of
    // the table's.
    bytes.push_back(static_cast<uint8_t>(colour - std::begin(kColourDepths)));
    const std::vector<unsigned char> records = TrayFileBytes({in.plant});
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}
