// Writing and reading plant codes: the plant's fields as bits, in checked blocks of symbols.
#include "trays/plant_code.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "trays/code_bits.h"
#include "trays/code_check.h"
#include "trays/little_endian.h"

namespace {

// 64 characters that chat programs and mail leave alone: no markup (* _ ~ `), no
// punctuation that links or mentions are made of (. : / @ #), no dash that becomes a dash.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+=";
constexpr size_t kTagLength = sizeof kPlantCodeTag - 1;
// The tag and the version character come before the blocks.
constexpr size_t kHeadLength = kTagLength + 1;

constexpr char kNoPlantCode[] = "The text holds no plant code";
constexpr char kDamagedAt[] = "The plant code is damaged at character %zu";
constexpr char kLaterVersion[] =
    "The plant code is of a later version (%c), or damaged at character %zu";

// A random chromosome's values come from a 15-bit draw; a value that one gives is written
// as that draw, anything else as its 32 bits.
constexpr unsigned kDrawBits = 15;
constexpr int kDrawCount = 1 << kDrawBits;
constexpr unsigned kWordBits = 32;
// Colour changes are -64 to 64 when random: 7 bits for -64 to 62, the last value escapes.
constexpr unsigned kColourBits = 7;
constexpr uint32_t kColourOffset = 64;
// A random chromosome has 0 to 5 children.
constexpr unsigned kCountBits = 3;
// A child list that names only chromosomes 0 to 63 is written 6 bits a child.
constexpr unsigned kChildBits = 6;
constexpr unsigned kOddChildBits = 7;
// The number of data symbols, 5 bits to a symbol with a bit saying whether more follow.
constexpr unsigned kLengthGroupBits = 5;
constexpr unsigned kMaxLengthGroups = 7;

float LengthFromDraw(int r) {
    return static_cast<float>(r / 32768.0 * 0.75 + 0.25);
}
float AngleFromDraw(int r) {
    return static_cast<float>((r / 16383.0 - 1.0) * 48.0);
}

// The draw that gives exactly these bits, or -1; the inverse is rounded, so its neighbours
// are tried as well.
int DrawOf(float value, float (*fromDraw)(int), double scale, double offset) {
    if (!(value == value)) return -1;
    const double guess = (static_cast<double>(value) - offset) * scale;
    if (!(guess > -2.0 && guess < kDrawCount + 2.0)) return -1;
    const int middle = static_cast<int>(guess + 0.5);
    for (int r = middle - 2; r <= middle + 2; r++) {
        if (r < 0 || r >= kDrawCount) continue;
        if (FloatBits(fromDraw(r)) == FloatBits(value)) return r;
    }
    return -1;
}
int LengthDraw(float value) {
    return DrawOf(value, LengthFromDraw, 32768.0 / 0.75, 0.25);
}
int AngleDraw(float value) {
    return DrawOf(value, AngleFromDraw, 16383.0 / 48.0, -48.0);
}

void WriteFloat(BitWriter* out, float value, int draw) {
    out->Write(draw >= 0, 1);
    if (draw >= 0)
        out->Write(static_cast<uint32_t>(draw), kDrawBits);
    else
        out->Write(FloatBits(value), kWordBits);
}

// value + offset in `bits` bits when it is below the all-ones pattern, which otherwise
// says that the value's 32 bits follow.
void WriteSmall(BitWriter* out, int32_t value, uint32_t offset, unsigned bits) {
    const uint32_t escape = (1u << bits) - 1;
    const uint32_t shifted = IntBits(value) + offset;
    if (shifted < escape) {
        out->Write(shifted, bits);
        return;
    }
    out->Write(escape, bits);
    out->Write(IntBits(value), kWordBits);
}

bool AllPlainChildren(const std::vector<int>& children) {
    for (int child : children)
        if (child < 0 || child >= kChromosomeCount) return false;
    return true;
}

void WriteChromosome(BitWriter* out, const Plant::Chromosome& c) {
    WriteFloat(out, c.lengthScale, LengthDraw(c.lengthScale));
    WriteFloat(out, c.angle, AngleDraw(c.angle));
    WriteSmall(out, c.red, kColourOffset, kColourBits);
    WriteSmall(out, c.green, kColourOffset, kColourBits);
    WriteSmall(out, c.blue, kColourOffset, kColourBits);
    WriteSmall(out, static_cast<int32_t>(c.children.size()), 0, kCountBits);
    if (c.children.empty()) return;
    const bool plain = AllPlainChildren(c.children);
    out->Write(plain, 1);
    for (int child : c.children) {
        if (plain)
            out->Write(static_cast<uint32_t>(child), kChildBits);
        else
            WriteSmall(out, child, 0, kOddChildBits);
    }
}

unsigned LengthGroups(uint64_t length) {
    unsigned groups = 1;
    while (length >> (kLengthGroupBits * groups)) groups++;
    return groups;
}

// Reads the fields back, refusing any form the writer would not have made: every plant has
// one code only, and a damaged one that happens to pass the checks is still likely caught.
struct FieldReader {
    BitReader in;

    bool Float(float (*fromDraw)(int), int (*drawOf)(float), float* value) {
        uint32_t drawn = 0, bits = 0;
        if (!in.Read(1, &drawn)) return false;
        if (drawn) {
            if (!in.Read(kDrawBits, &bits)) return false;
            *value = fromDraw(static_cast<int>(bits));
            return true;
        }
        if (!in.Read(kWordBits, &bits)) return false;
        *value = FloatFromBits(bits);
        return drawOf(*value) < 0;
    }

    bool Small(uint32_t offset, unsigned bits, int32_t* value) {
        const uint32_t escape = (1u << bits) - 1;
        uint32_t shifted = 0, word = 0;
        if (!in.Read(bits, &shifted)) return false;
        if (shifted != escape) {
            *value = IntFromBits(shifted - offset);
            return true;
        }
        if (!in.Read(kWordBits, &word)) return false;
        *value = IntFromBits(word);
        return word + offset >= escape;
    }

    bool Chromosome(Plant::Chromosome* c) {
        int32_t count = 0;
        if (!Float(LengthFromDraw, LengthDraw, &c->lengthScale) ||
            !Float(AngleFromDraw, AngleDraw, &c->angle) ||
            !Small(kColourOffset, kColourBits, &c->red) ||
            !Small(kColourOffset, kColourBits, &c->green) ||
            !Small(kColourOffset, kColourBits, &c->blue) || !Small(0, kCountBits, &count))
            return false;
        // Checked before the list is made: each child takes at least kChildBits.
        if (count < 0 || static_cast<uint64_t>(count) > in.Remaining() / kChildBits) return false;
        c->children.assign(static_cast<size_t>(count), 0);
        if (count == 0) return true;
        uint32_t plain = 0;
        if (!in.Read(1, &plain)) return false;
        for (int& child : c->children) {
            uint32_t bits = 0;
            if (plain) {
                if (!in.Read(kChildBits, &bits)) return false;
                child = static_cast<int>(bits);
            } else {
                int32_t value = 0;
                if (!Small(0, kOddChildBits, &value)) return false;
                child = value;
            }
        }
        return plain || !AllPlainChildren(c->children);
    }
};

std::string Damaged(CodeReading* reading, size_t at) {
    char text[128];
    std::snprintf(text, sizeof text, kDamagedAt, at);
    reading->damagedAt = at;
    return text;
}

// The character (from 1) holding data symbol j.
size_t CharacterOfData(size_t j) {
    return kHeadLength + j / kCodeBlockData * kCodeBlockSize + j % kCodeBlockData + 1;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string PlantCode(const Plant& plant) {
    BitWriter fields;
    const Plant::Chromosome blank(Plant::Blank);
    for (size_t i = 0; i < static_cast<size_t>(kChromosomeCount); i++)
        WriteChromosome(&fields, i < plant.chromosomes.size() ? plant.chromosomes[i] : blank);
    fields.Finish();

    // The count of data symbols leads them, and counts its own symbols too.
    const uint64_t fieldSymbols = fields.symbols.size();
    uint64_t length = fieldSymbols + 1;
    while (LengthGroups(length) + fieldSymbols != length)
        length = LengthGroups(length) + fieldSymbols;
    BitWriter data;
    for (unsigned g = LengthGroups(length); g-- > 0;) {
        data.Write(g > 0, 1);
        data.Write(static_cast<uint32_t>(length >> (kLengthGroupBits * g)) & 31, kLengthGroupBits);
    }
    data.symbols.insert(data.symbols.end(), fields.symbols.begin(), fields.symbols.end());

    std::vector<uint8_t> body;
    body.reserve(data.symbols.size() + data.symbols.size() / kCodeBlockData * 2 + 2);
    for (size_t begin = 0, index = 0; begin < data.symbols.size();
         begin += kCodeBlockData, index++) {
        const size_t end = std::min(begin + kCodeBlockData, data.symbols.size());
        const size_t start = body.size();
        body.insert(body.end(), data.symbols.begin() + begin, data.symbols.begin() + end);
        AppendBlockChecks(&body, start, index);
    }
    std::string code = kPlantCodeTag;
    code += kPlantCodeVersion;
    code.reserve(code.size() + body.size());
    for (uint8_t symbol : body) code += kAlphabet[symbol];
    return code;
}

CodeReading ReadPlantCode(const std::string& text) {
    CodeReading reading;
    std::string code;
    for (char c : text)
        if (!IsWhiteSpace(c)) code += c;
    if (code.compare(0, kTagLength, kPlantCodeTag) != 0) {
        reading.message = kNoPlantCode;
        return reading;
    }
    reading.isCode = true;
    if (code.size() <= kTagLength) {
        reading.message = Damaged(&reading, kTagLength);
        return reading;
    }
    const char version = code[kTagLength];
    if (version != kPlantCodeVersion) {
        if (version > kPlantCodeVersion && version <= '9') {
            char message[128];
            std::snprintf(message, sizeof message, kLaterVersion, version, kHeadLength);
            reading.damagedAt = kHeadLength;
            reading.message = message;
        } else {
            reading.message = Damaged(&reading, kHeadLength);
        }
        return reading;
    }

    int symbolOf[256];
    for (int& s : symbolOf) s = -1;
    for (int s = 0; s < 64; s++) symbolOf[static_cast<unsigned char>(kAlphabet[s])] = s;
    std::vector<uint8_t> body;
    body.reserve(code.size() - kHeadLength);
    for (size_t i = kHeadLength; i < code.size(); i++) {
        const int symbol = symbolOf[static_cast<unsigned char>(code[i])];
        if (symbol < 0) {
            reading.message = Damaged(&reading, i + 1);
            return reading;
        }
        body.push_back(static_cast<uint8_t>(symbol));
    }
    // Every block holds at least one data symbol besides its checks.
    const size_t last = body.size() % kCodeBlockSize;
    if (body.empty() || (last > 0 && last <= kCodeBlockChecks)) {
        reading.message = Damaged(&reading, code.size());
        return reading;
    }
    std::vector<uint8_t> data;
    data.reserve(body.size());
    for (size_t begin = 0, index = 0; begin < body.size(); begin += kCodeBlockSize, index++) {
        const size_t size = std::min(kCodeBlockSize, body.size() - begin);
        const BlockCheck check = CheckBlock(body.data() + begin, size, index);
        if (!check.sound) {
            reading.message = Damaged(&reading, kHeadLength + begin + check.at + 1);
            return reading;
        }
        data.insert(data.end(), body.begin() + begin,
                    body.begin() + begin + size - kCodeBlockChecks);
    }

    FieldReader fields;
    fields.in.symbols = &data;
    uint64_t length = 0;
    for (unsigned g = 0;; g++) {
        uint32_t more = 0, group = 0;
        if (g == kMaxLengthGroups || !fields.in.Read(1, &more) ||
            !fields.in.Read(kLengthGroupBits, &group)) {
            reading.message = Damaged(&reading, CharacterOfData(fields.in.Symbol()));
            return reading;
        }
        length = length << kLengthGroupBits | group;
        if (!more) break;
    }
    if (length != data.size()) {
        // Symbols lost or added: the damage shows where the code ends.
        reading.message = Damaged(&reading, code.size());
        return reading;
    }
    Plant plant(Plant::Blank);
    for (Plant::Chromosome& c : plant.chromosomes) {
        if (!fields.Chromosome(&c)) {
            reading.message = Damaged(&reading, CharacterOfData(fields.in.Symbol()));
            return reading;
        }
    }
    // Only the zero bits that fill up the last symbol may follow.
    uint32_t rest = 0;
    const unsigned restBits = static_cast<unsigned>(fields.in.Remaining());
    if (restBits >= kSymbolBits || !fields.in.Read(restBits, &rest) || rest != 0) {
        reading.message = Damaged(&reading, CharacterOfData(data.size() - 1));
        return reading;
    }
    reading.ok = true;
    reading.plant = std::move(plant);
    return reading;
}
