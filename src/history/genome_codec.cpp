// Encoding plants, origins and id lists for the history, and the hash that finds equal plants.
#include "history/genome_codec.h"

#include <cstdint>

#include "files/byte_hash.h"
#include "files/little_endian.h"

// Unsigned LEB128: seven bits a byte, the low ones first.
static void AppendVarint(uint64_t value, std::vector<unsigned char>* bytes) {
    // The top bit says that more bytes follow: 300 becomes 0xAC, 0x02, since its low seven bits
    // are 0x2C and 300 >> 7 is 2.
    while (value >= 0x80) {
        bytes->push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    bytes->push_back(static_cast<unsigned char>(value));
}

// Small numbers of either sign take one byte: 0, -1, 1, -2, ... become 0, 1, 2, 3, ...
static void AppendSigned(int32_t value, std::vector<unsigned char>* bytes) {
    const uint32_t bits = IntBits(value);
    // For -2 the shifted bits are 0xFFFFFFFC and the mask is all ones, which gives 3. The
    // arithmetic stays in 32 bits, so a value takes five bytes at most.
    AppendVarint((bits << 1) ^ (0u - (bits >> 31)), bytes);
}

static void AppendFloat(float value, std::vector<unsigned char>* bytes) {
    unsigned char encoded[kWordSize];
    EncodeWord(FloatBits(value), encoded);
    bytes->insert(bytes->end(), encoded, encoded + kWordSize);
}

namespace {

// Reads what the Append functions wrote, with position never past size. A failed read may already
// have moved position, so callers give up at the first false.
struct VarintReader {
    const unsigned char* data;
    size_t size;
    size_t position = 0;

    size_t Remaining() const { return size - position; }
    bool Varint(uint64_t* value) {
        *value = 0;
        // Ten bytes cover 64 bits; a number that still goes on after the tenth is refused, as a
        // further shift would be undefined.
        for (int shift = 0; shift < 64; shift += 7) {
            if (position >= size) return false;
            const unsigned char byte = data[position++];
            *value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return true;
        }
        return false;
    }
    bool Signed(int32_t* value) {
        uint64_t v;
        // A number wider than 32 bits is refused, not cut down to some other value.
        if (!Varint(&v) || v > 0xffffffffull) return false;
        // Undoes AppendSigned: 3 gives 1 ^ 0xFFFFFFFF, which is 0xFFFFFFFE or -2.
        const uint32_t bits = static_cast<uint32_t>(v);
        *value = IntFromBits((bits >> 1) ^ (0u - (bits & 1)));
        return true;
    }
    bool Float(float* value) {
        if (Remaining() < kWordSize) return false;
        *value = FloatFromBits(DecodeWord(data + position));
        position += kWordSize;
        return true;
    }
};

}  // namespace

// ChromosomesFromBytes and ChromosomesAreBytes read the fields in exactly this order, and
// PlantHash covers these bytes, so a change here must be made in all of them and changes the
// hashes.
void AppendChromosome(const Plant::Chromosome& c, std::vector<unsigned char>* bytes) {
    AppendFloat(c.lengthScale, bytes);
    AppendFloat(c.angle, bytes);
    AppendSigned(c.red, bytes);
    AppendSigned(c.green, bytes);
    AppendSigned(c.blue, bytes);
    AppendVarint(c.children.size(), bytes);
    for (int child : c.children) AppendSigned(child, bytes);
}

std::vector<unsigned char> PlantBytes(const Plant& plant) {
    std::vector<unsigned char> bytes;
    bytes.reserve(plant.chromosomes.size() * 16);
    for (const Plant::Chromosome& c : plant.chromosomes) AppendChromosome(c, &bytes);
    return bytes;
}

// The bytes do not hold the number of chromosomes, so the caller must supply it. After false,
// *chromosomes is only partly filled.
bool ChromosomesFromBytes(const unsigned char* data, size_t size, size_t count,
                          std::vector<Plant::Chromosome>* chromosomes) {
    VarintReader in{data, size};
    chromosomes->assign(count, Plant::Chromosome(Plant::Blank));
    for (Plant::Chromosome& c : *chromosomes) {
        uint64_t children = 0;
        // Each child takes at least one byte, so a count above the bytes left cannot be true;
        // testing it before the resize keeps a damaged count from asking for huge memory.
        if (!in.Float(&c.lengthScale) || !in.Float(&c.angle) || !in.Signed(&c.red) ||
            !in.Signed(&c.green) || !in.Signed(&c.blue) || !in.Varint(&children) ||
            children > in.Remaining())
            return false;
        c.children.resize(static_cast<size_t>(children));
        for (int& child : c.children) {
            int32_t value = 0;
            if (!in.Signed(&value)) return false;
            child = value;
        }
    }
    // Bytes left over mean that count and data do not belong together.
    return in.Remaining() == 0;
}

bool ChromosomesAreBytes(const std::vector<Plant::Chromosome>& chromosomes,
                         const unsigned char* data, size_t size) {
    VarintReader in{data, size};
    for (const Plant::Chromosome& c : chromosomes) {
        float lengthScale, angle;
        int32_t red, green, blue;
        uint64_t children = 0;
        if (!in.Float(&lengthScale) || !in.Float(&angle) || !in.Signed(&red) ||
            !in.Signed(&green) || !in.Signed(&blue) || !in.Varint(&children))
            return false;
        // Floats are compared by their bits, because == would call a NaN different from itself and
        // -0.0 equal to 0.0. The child counts must agree before the loop below reads one value per
        // child.
        if (FloatBits(lengthScale) != FloatBits(c.lengthScale) ||
            FloatBits(angle) != FloatBits(c.angle) || red != c.red || green != c.green ||
            blue != c.blue || children != c.children.size())
            return false;
        for (int child : c.children) {
            int32_t value = 0;
            if (!in.Signed(&value) || value != child) return false;
        }
    }
    return in.Remaining() == 0;
}

uint64_t HashBytes(const unsigned char* data, size_t size) {
    ByteHash hash;
    hash.Add(data, size);
    return hash.value;
}

// Equal hashes do not prove equal plants; ChromosomesAreBytes gives the exact answer.
uint64_t PlantHash(const Plant& plant) {
    const std::vector<unsigned char> bytes = PlantBytes(plant);
    return HashBytes(bytes.data(), bytes.size());
}

std::vector<unsigned char> PackOrigins(const ChildOrigins& origins) {
    std::vector<unsigned char> bytes(kPackedOriginsSize, 0);
    // Four origins share a byte, two bits each, the first lowest: origin 5 goes into bits 2 and 3
    // of byte 1. A value above 3 would spill into its neighbour.
    for (int i = 0; i < kChromosomeCount; i++)
        bytes[i / 4] |= static_cast<unsigned char>(static_cast<int>(origins[i]) << (2 * (i % 4)));
    return bytes;
}

bool UnpackOrigins(const unsigned char* data, size_t size, ChildOrigins* origins) {
    if (size != kPackedOriginsSize) return false;
    for (int i = 0; i < kChromosomeCount; i++) {
        const int value = (data[i / 4] >> (2 * (i % 4))) & 3;
        (*origins)[i] = static_cast<ChromosomeOrigin>(value);
    }
    return true;
}

std::vector<unsigned char> PackIds(const std::vector<int64_t>& ids) {
    std::vector<unsigned char> bytes;
    bytes.reserve(ids.size() * 3);
    // Ids must not be negative: the cast would turn one into a ten-byte number that UnpackIds
    // refuses.
    for (int64_t id : ids) AppendVarint(static_cast<uint64_t>(id), &bytes);
    return bytes;
}

bool UnpackIds(const unsigned char* data, size_t size, std::vector<int64_t>* ids) {
    VarintReader in{data, size};
    ids->clear();
    // No count is stored, so the list ends with the data, and empty data gives an empty list. An
    // id cut off at the end fails.
    while (in.Remaining() > 0) {
        uint64_t id;
        if (!in.Varint(&id) || id > static_cast<uint64_t>(INT64_MAX)) return false;
        ids->push_back(static_cast<int64_t>(id));
    }
    return true;
}
