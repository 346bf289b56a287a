// The fields of a plant code: each value has one form only, and the reader refuses the
// others, so no two codes hold the same plant.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "codes/code_bits.h"
#include "codes/code_fields.h"
#include "files/little_endian.h"

namespace {

// 0.25 and -48 are what draw 0 gives, -64 is the least colour change: the bare chromosome.
constexpr uint32_t kDrawZero = 0;

void ShortBare(BitWriter* out) {
    out->Write(kDrawZero, 15);
    out->Write(kDrawZero, 15);
    out->Write(0, 24);
}

// The long form of a bare chromosome with one child, 70, which the short form cannot hold;
// a field given is written that way instead.
using FieldBits = std::function<void(BitWriter*)>;
struct LongFields {
    FieldBits lengthScale;
    FieldBits red;
    FieldBits count;
    FieldBits children;
};

void Long(BitWriter* out, const LongFields& f) {
    const auto drawZero = [](BitWriter* o) { o->Write(1, 1), o->Write(kDrawZero, 15); };
    f.lengthScale ? f.lengthScale(out) : drawZero(out);
    drawZero(out);  // angle
    f.red ? f.red(out) : out->Write(0, 7);
    out->Write(0, 7), out->Write(0, 7);  // green, blue
    f.count ? f.count(out) : out->Write(1, 3);
    f.children ? f.children(out) : (out->Write(0, 1), out->Write(70, 7));
}

// Chromosome 0 in the long form given, the other 63 short and bare.
std::vector<uint8_t> PlantWithLongTrunk(const LongFields& f) {
    BitWriter out;
    out.Write(0, 1);
    out.Write(0, 1);
    Long(&out, f);
    for (int i = 1; i < kChromosomeCount; i++) {
        out.Write(1, 1);
        ShortBare(&out);
    }
    out.Finish();
    return out.symbols;
}

bool Reads(const std::vector<uint8_t>& symbols, Plant* plant) {
    BitReader in;
    in.symbols = &symbols;
    return ReadPlantFields(&in, plant);
}

// Each case breaks the rule in one field alone: the rest of the chromosome needs the long
// form, so nothing else refuses it.
TEST(CodeFields, OtherFormsOfTheSameValuesAreRefused) {
    const FieldBits plainChild5 = [](BitWriter* o) { o->Write(1, 1), o->Write(5, 6); };
    const FieldBits redOutOfRange = [](BitWriter* o) { o->Write(127, 7), o->Write(100, 32); };
    const struct {
        const char* what;
        LongFields fields;
    } cases[] = {
        {"a drawn float as its 32 bits",
         {[](BitWriter* o) { o->Write(0, 1), o->Write(FloatBits(0.25f), 32); }, nullptr, nullptr,
          nullptr}},
        {"a small colour change through its escape",
         {nullptr, [](BitWriter* o) { o->Write(127, 7), o->Write(IntBits(-64), 32); }, nullptr,
          nullptr}},
        {"a small count through its escape",
         {nullptr, nullptr, [](BitWriter* o) { o->Write(7, 3), o->Write(1, 32); }, nullptr}},
        {"children 0 to 63 in the odd children's form",
         {nullptr, redOutOfRange, nullptr, [](BitWriter* o) { o->Write(0, 1), o->Write(5, 7); }}},
        {"a chromosome the short form holds", {nullptr, nullptr, nullptr, plainChild5}},
    };
    for (const auto& c : cases) {
        Plant plant(Plant::Blank);
        EXPECT_FALSE(Reads(PlantWithLongTrunk(c.fields), &plant)) << c.what;
    }
    // The forms the writer makes of the same chromosomes are read.
    const LongFields made[] = {
        {nullptr, nullptr, nullptr, nullptr},
        {nullptr, redOutOfRange, nullptr, plainChild5},
    };
    for (const LongFields& fields : made) {
        Plant plant(Plant::Blank);
        EXPECT_TRUE(Reads(PlantWithLongTrunk(fields), &plant));
    }
}

TEST(CodeFields, ShortFormsOutOfRangeAreRefused) {
    // Every chromosome short, but its head past the 129^3 * 6 values it can take.
    BitWriter out;
    out.Write(1, 1);
    out.Write(0, 15), out.Write(0, 15), out.Write(129 * 129 * 129 * 6, 24);
    for (int i = 1; i < kChromosomeCount; i++) ShortBare(&out);
    out.Finish();
    Plant plant(Plant::Blank);
    EXPECT_FALSE(Reads(out.symbols, &plant));

    // A plant whose chromosomes are all short, with a bit for each all the same.
    BitWriter each;
    each.Write(0, 1);
    for (int i = 0; i < kChromosomeCount; i++) {
        each.Write(1, 1);
        ShortBare(&each);
    }
    each.Finish();
    EXPECT_FALSE(Reads(each.symbols, &plant));
}

TEST(CodeFields, ChildCountPastTheBitsLeftIsRefused) {
    const LongFields huge = {
        nullptr, nullptr, [](BitWriter* o) { o->Write(7, 3), o->Write(0x7fffffff, 32); }, nullptr};
    Plant plant(Plant::Blank);
    EXPECT_FALSE(Reads(PlantWithLongTrunk(huge), &plant));
}

}  // namespace
