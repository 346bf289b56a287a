// Encoding plants, origins and id lists for the history, and the hash that finds equal plants.
#include "genome_codec.h"

#include "byte_reader.h"
#include "little_endian.h"
#include "tray_format.h"

static void AppendWord(uint32_t word, std::vector<unsigned char>* bytes) {
    unsigned char encoded[kWordSize];
    EncodeWord(word, encoded);
    bytes->insert(bytes->end(), encoded, encoded + kWordSize);
}

void AppendChromosome(const Plant::Chromosome& c, std::vector<unsigned char>* bytes) {
    AppendWord(FloatBits(c.lengthScale), bytes);
    AppendWord(FloatBits(c.angle), bytes);
    AppendWord(IntBits(c.red), bytes);
    AppendWord(IntBits(c.green), bytes);
    AppendWord(IntBits(c.blue), bytes);
    AppendWord(IntBits(static_cast<int32_t>(c.children.size())), bytes);
    for (int child : c.children) AppendWord(IntBits(child), bytes);
}

std::vector<unsigned char> PlantBytes(const Plant& plant) {
    std::vector<unsigned char> bytes;
    bytes.reserve(plant.chromosomes.size() * 40);
    for (const Plant::Chromosome& c : plant.chromosomes) AppendChromosome(c, &bytes);
    return bytes;
}

bool ChromosomesFromBytes(const unsigned char* data, size_t size, size_t count,
                          std::vector<Plant::Chromosome>* chromosomes) {
    ByteReader in{data, size};
    chromosomes->resize(count);
    for (Plant::Chromosome& c : *chromosomes) {
        uint32_t words[kRecordHeaderWords];
        for (uint32_t& w : words)
            if (!in.ReadWord(&w)) return false;
        const int32_t children = IntFromBits(words[5]);
        if (children < 0 || static_cast<size_t>(children) > in.Remaining() / kWordSize)
            return false;
        c.lengthScale = FloatFromBits(words[0]);
        c.angle = FloatFromBits(words[1]);
        c.red = IntFromBits(words[2]);
        c.green = IntFromBits(words[3]);
        c.blue = IntFromBits(words[4]);
        c.children.resize(static_cast<size_t>(children));
        for (int& child : c.children) {
            uint32_t w = 0;
            in.ReadWord(&w);
            child = IntFromBits(w);
        }
    }
    return in.Remaining() == 0;
}

uint64_t HashBytes(const unsigned char* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; i++) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t PlantHash(const Plant& plant) {
    const std::vector<unsigned char> bytes = PlantBytes(plant);
    return HashBytes(bytes.data(), bytes.size());
}

std::vector<unsigned char> PackOrigins(const ChildOrigins& origins) {
    std::vector<unsigned char> bytes(kPackedOriginsSize, 0);
    for (int i = 0; i < kChromosomeCount; i++)
        bytes[i / 4] |= static_cast<unsigned char>(static_cast<int>(origins[i]) << (2 * (i % 4)));
    return bytes;
}

bool UnpackOrigins(const unsigned char* data, size_t size, ChildOrigins* origins) {
    if (size != kPackedOriginsSize) return false;
    for (int i = 0; i < kChromosomeCount; i++) {
        const int value = (data[i / 4] >> (2 * (i % 4))) & 3;
        if (value > static_cast<int>(ChromosomeOrigin::Fresh)) return false;
        (*origins)[i] = static_cast<ChromosomeOrigin>(value);
    }
    return true;
}

std::vector<unsigned char> PackIds(const std::vector<int64_t>& ids) {
    std::vector<unsigned char> bytes(ids.size() * 8);
    for (size_t k = 0; k < ids.size(); k++) {
        const uint64_t v = static_cast<uint64_t>(ids[k]);
        EncodeWord(static_cast<uint32_t>(v), &bytes[8 * k]);
        EncodeWord(static_cast<uint32_t>(v >> 32), &bytes[8 * k + 4]);
    }
    return bytes;
}

bool UnpackIds(const unsigned char* data, size_t size, std::vector<int64_t>* ids) {
    if (size % 8 != 0) return false;
    ids->resize(size / 8);
    for (size_t k = 0; k < ids->size(); k++) {
        const uint64_t v =
            DecodeWord(data + 8 * k) | static_cast<uint64_t>(DecodeWord(data + 8 * k + 4)) << 32;
        (*ids)[k] = static_cast<int64_t>(v);
    }
    return true;
}
