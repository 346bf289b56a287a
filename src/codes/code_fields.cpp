// A plant's fields as bits: chromosomes as random ones come in a short form, any other in a
// form that holds every value a tray file can.
#include "codes/code_fields.h"

#include <cstdint>

#include "files/little_endian.h"

namespace {

// A random chromosome's factor and turn come from one 15-bit draw each.
constexpr unsigned kDrawBits = 15;
constexpr int kDrawCount = 1 << kDrawBits;
constexpr unsigned kWordBits = 32;

// A random chromosome's colour changes are -64 to 64 and it has up to 5 children, naming
// chromosomes 0 to 63: the three changes and the count as one number of 24 bits.
constexpr int kLeastColour = -64;
constexpr int kColourValues = 129;
constexpr int kCountValues = kMaxRandomChildren + 1;
constexpr uint32_t kShortHeadValues =
    static_cast<uint32_t>(kColourValues) * kColourValues * kColourValues * kCountValues;
constexpr unsigned kShortHeadBits = 24;
static_assert(kShortHeadValues <= (1u << kShortHeadBits), "the short head fits its bits");
constexpr unsigned kChildBits = 6;

// The other form: each field on its own, small values short with an escape to 32 bits.
// Colour changes -64 to 62 in 7 bits; counts up to 6 in 3 bits; children as above or, in a
// list naming anything else, 0 to 126 in 7 bits.
constexpr unsigned kColourBits = 7;
constexpr uint32_t kColourOffset = 64;
constexpr unsigned kCountBits = 3;
constexpr unsigned kOddChildBits = 7;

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

bool PlainChildren(const std::vector<int>& children) {
    for (int child : children)
        if (child < 0 || child >= kChromosomeCount) return false;
    return true;
}

bool IsColour(int value) {
    return value >= kLeastColour && value < kLeastColour + kColourValues;
}

// Whether the chromosome has the short form: all its values are ones a draw gives.
bool IsShort(const Plant::Chromosome& c) {
    return LengthDraw(c.lengthScale) >= 0 && AngleDraw(c.angle) >= 0 && IsColour(c.red) &&
           IsColour(c.green) && IsColour(c.blue) &&
           c.children.size() < static_cast<size_t>(kCountValues) && PlainChildren(c.children);
}

void WriteShort(BitWriter* out, const Plant::Chromosome& c) {
    out->Write(static_cast<uint32_t>(LengthDraw(c.lengthScale)), kDrawBits);
    out->Write(static_cast<uint32_t>(AngleDraw(c.angle)), kDrawBits);
    uint32_t head = static_cast<uint32_t>(c.red - kLeastColour);
    head = head * kColourValues + static_cast<uint32_t>(c.green - kLeastColour);
    head = head * kColourValues + static_cast<uint32_t>(c.blue - kLeastColour);
    head = head * kCountValues + static_cast<uint32_t>(c.children.size());
    out->Write(head, kShortHeadBits);
    for (int child : c.children) out->Write(static_cast<uint32_t>(child), kChildBits);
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

void WriteLong(BitWriter* out, const Plant::Chromosome& c) {
    WriteFloat(out, c.lengthScale, LengthDraw(c.lengthScale));
    WriteFloat(out, c.angle, AngleDraw(c.angle));
    WriteSmall(out, c.red, kColourOffset, kColourBits);
    WriteSmall(out, c.green, kColourOffset, kColourBits);
    WriteSmall(out, c.blue, kColourOffset, kColourBits);
    WriteSmall(out, static_cast<int32_t>(c.children.size()), 0, kCountBits);
    if (c.children.empty()) return;
    const bool plain = PlainChildren(c.children);
    out->Write(plain, 1);
    for (int child : c.children) {
        if (plain)
            out->Write(static_cast<uint32_t>(child), kChildBits);
        else
            WriteSmall(out, child, 0, kOddChildBits);
    }
}

struct FieldReader {
    BitReader* in;

    bool Short(Plant::Chromosome* c) {
        uint32_t length = 0, angle = 0, head = 0;
        if (!in->Read(kDrawBits, &length) || !in->Read(kDrawBits, &angle) ||
            !in->Read(kShortHeadBits, &head) || head >= kShortHeadValues)
            return false;
        c->lengthScale = LengthFromDraw(static_cast<int>(length));
        c->angle = AngleFromDraw(static_cast<int>(angle));
        const uint32_t count = head % kCountValues;
        head /= kCountValues;
        c->blue = static_cast<int>(head % kColourValues) + kLeastColour;
        head /= kColourValues;
        c->green = static_cast<int>(head % kColourValues) + kLeastColour;
        c->red = static_cast<int>(head / kColourValues) + kLeastColour;
        c->children.assign(count, 0);
        for (int& child : c->children) {
            uint32_t bits = 0;
            if (!in->Read(kChildBits, &bits)) return false;
            child = static_cast<int>(bits);
        }
        return true;
    }

    bool Float(float (*fromDraw)(int), int (*drawOf)(float), float* value) {
        uint32_t drawn = 0, bits = 0;
        if (!in->Read(1, &drawn)) return false;
        if (drawn) {
            if (!in->Read(kDrawBits, &bits)) return false;
            *value = fromDraw(static_cast<int>(bits));
            return true;
        }
        if (!in->Read(kWordBits, &bits)) return false;
        *value = FloatFromBits(bits);
        return drawOf(*value) < 0;
    }

    bool Small(uint32_t offset, unsigned bits, int32_t* value) {
        const uint32_t escape = (1u << bits) - 1;
        uint32_t shifted = 0, word = 0;
        if (!in->Read(bits, &shifted)) return false;
        if (shifted != escape) {
            *value = IntFromBits(shifted - offset);
            return true;
        }
        if (!in->Read(kWordBits, &word)) return false;
        *value = IntFromBits(word);
        return word + offset >= escape;
    }

    bool Long(Plant::Chromosome* c) {
        int32_t count = 0;
        if (!Float(LengthFromDraw, LengthDraw, &c->lengthScale) ||
            !Float(AngleFromDraw, AngleDraw, &c->angle) ||
            !Small(kColourOffset, kColourBits, &c->red) ||
            !Small(kColourOffset, kColourBits, &c->green) ||
            !Small(kColourOffset, kColourBits, &c->blue) || !Small(0, kCountBits, &count))
            return false;
        // Checked before the list is made: each child takes at least kChildBits.
        if (count < 0 || static_cast<uint64_t>(count) > in->Remaining() / kChildBits) return false;
        c->children.assign(static_cast<size_t>(count), 0);
        if (count > 0) {
            uint32_t plain = 0;
            if (!in->Read(1, &plain)) return false;
            for (int& child : c->children) {
                uint32_t bits = 0;
                int32_t value = 0;
                if (plain ? !in->Read(kChildBits, &bits) : !Small(0, kOddChildBits, &value))
                    return false;
                child = plain ? static_cast<int>(bits) : value;
            }
            if (!plain && PlainChildren(c->children)) return false;
        }
        return !IsShort(*c);
    }
};

}  // namespace

// A first bit says whether every chromosome has the short form; if not, each has a bit
// of its own saying which form it has.
void WritePlantFields(const Plant& plant, BitWriter* out) {
    const Plant::Chromosome blank(Plant::Blank);
    const auto chromosome = [&](size_t i) -> const Plant::Chromosome& {
        return i < plant.chromosomes.size() ? plant.chromosomes[i] : blank;
    };
    bool allShort = true;
    for (size_t i = 0; i < static_cast<size_t>(kChromosomeCount); i++)
        allShort = allShort && IsShort(chromosome(i));
    out->Write(allShort, 1);
    for (size_t i = 0; i < static_cast<size_t>(kChromosomeCount); i++) {
        const bool isShort = IsShort(chromosome(i));
        if (!allShort) out->Write(isShort, 1);
        if (isShort)
            WriteShort(out, chromosome(i));
        else
            WriteLong(out, chromosome(i));
    }
}

bool ReadPlantFields(BitReader* in, Plant* plant) {
    FieldReader fields{in};
    uint32_t allShort = 0;
    if (!in->Read(1, &allShort)) return false;
    bool anyLong = false;
    plant->chromosomes.assign(kChromosomeCount, Plant::Chromosome(Plant::Blank));
    for (Plant::Chromosome& c : plant->chromosomes) {
        uint32_t isShort = 1;
        if (!allShort && !in->Read(1, &isShort)) return false;
        if (!(isShort ? fields.Short(&c) : fields.Long(&c))) return false;
        anyLong = anyLong || !isShort;
    }
    return allShort || anyLong;
}
