// Plant codes: exact round trips of every kind of value a tray file holds, and every small
// damage to a code caught and placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "codes/plant_code.h"
#include "files/little_endian.h"
#include "hanging_plants.h"
#include "plant_fixtures.h"
#include "plants/breeding.h"

namespace {

// Sixty-four characters, with = as the last one where Base64 has a slash. The damage test also
// draws its replacements and additions from this string.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+=";

// Plant's default constructor takes its values from rand(), so one seed gives one plant. The call
// also leaves the generator in a known state, and tests that go on calling rand() afterwards
// depend on that.
Plant RandomPlant(unsigned seed) {
    srand(seed);
    return Plant();
}

// Building the float from its bits is the way to get a chosen NaN payload or the smallest
// denormal, which arithmetic could alter or quieten.
float FromBits(uint32_t bits) {
    return FloatFromBits(bits);
}

// The NaN cases pass only if Plant's == counts equal NaNs as equal, which plain float comparison
// does not. Comparing the two texts as well would show a lost bit that == might overlook, such as
// the sign of a zero. A failed ASSERT leaves only this helper, so the caller's loop goes on to its
// next plant; hence the label in every message.
void ExpectRoundTrip(const Plant& plant, const std::string& what) {
    const std::string code = PlantCode(plant);
    const CodeReading reading = ReadPlantCode(code);
    ASSERT_TRUE(reading.ok) << what << ": " << reading.message;
    EXPECT_TRUE(reading.isCode) << what;
    EXPECT_TRUE(reading.message.empty()) << what;
    EXPECT_TRUE(reading.plant == plant) << what;
    // One code for each plant: the code of the plant read back is the same text.
    EXPECT_EQ(PlantCode(reading.plant), code) << what;
}

// The change is applied to a plant already filled with drawn values, so each extreme sits among
// ordinary neighbours and a misread length would spoil those too.
struct ExtremeCase {
    const char* name;
    std::function<void(Plant&)> change;
};

const float kInf = std::numeric_limits<float>::infinity();
const int32_t kMost = std::numeric_limits<int32_t>::max();
const int32_t kLeast = std::numeric_limits<int32_t>::min();

// Most cases touch only a few chromosomes, and different cases may use the same ones, because each
// starts from a plant of its own.
const ExtremeCase kExtremes[] = {
    {"quiet NaN", [](Plant& p) { p.chromosomes[0].lengthScale = FromBits(0x7fc00000); }},
    {"NaN with payload and sign", [](Plant& p) { p.chromosomes[1].angle = FromBits(0xffa5a5a5); }},
    {"signalling NaN", [](Plant& p) { p.chromosomes[2].lengthScale = FromBits(0x7f800001); }},
    {"infinities",
     [](Plant& p) {
         p.chromosomes[0].lengthScale = kInf;
         p.chromosomes[0].angle = -kInf;
     }},
    {"negative zero and a denormal",
     [](Plant& p) {
         p.chromosomes[3].angle = -0.0f;
         // Bit pattern 1 is the smallest positive float, 2 to the power -149. It would turn into
         // zero if denormals were flushed on the way.
         p.chromosomes[3].lengthScale = FromBits(1);
     }},
    {"largest floats",
     [](Plant& p) {
         p.chromosomes[4].lengthScale = std::numeric_limits<float>::max();
         p.chromosomes[4].angle = -std::numeric_limits<float>::max();
     }},
    // A float next to one a draw gives must not be taken for it.
    {"floats one step from a drawn value",
     [](Plant& p) {
         Plant::Chromosome& c = p.chromosomes[5];
         // The targets 2 and -100 lie beyond anything a draw gives (0.25 to just under 1, and -48
         // to just over 48), so both calls are sure to move the value by one step: the scale up,
         // the angle down.
         c.lengthScale = std::nextafter(c.lengthScale, 2.0f);
         c.angle = std::nextafter(c.angle, -100.0f);
     }},
    {"drawn ends of the ranges",
     [](Plant& p) {
         // These are the results of the highest draw, 32767: a scale of about 0.99998 and an angle
         // of about 48.003, slightly past 48. The arithmetic is done in double and rounded once at
         // the end, since a different rounding could miss the drawn value by one step. Chromosome
         // 7 gets the results of draw 0.
         p.chromosomes[6].lengthScale = static_cast<float>(32767 / 32768.0 * 0.75 + 0.25);
         p.chromosomes[6].angle = static_cast<float>((32767 / 16383.0 - 1.0) * 48.0);
         p.chromosomes[7].lengthScale = 0.25f;
         p.chromosomes[7].angle = -48.0f;
     }},
    {"huge colour changes",
     [](Plant& p) {
         p.chromosomes[0].red = kMost;
         p.chromosomes[0].green = kLeast;
         p.chromosomes[0].blue = 1 << 20;
     }},
    // The short form holds -64 to 62; 63 and 64 (which draws give) and -65 escape.
    {"colour changes at the short form's edges",
     [](Plant& p) {
         // -64 and 62 are the last values inside the short form, while 63 and -65 are the first
         // ones outside it on either side.
         p.chromosomes[8].red = -64;
         p.chromosomes[8].green = 62;
         p.chromosomes[8].blue = 63;
         p.chromosomes[9].red = 64;
         p.chromosomes[9].green = -65;
         p.chromosomes[9].blue = 0;
     }},
    {"empty child lists everywhere",
     [](Plant& p) {
         for (Plant::Chromosome& c : p.chromosomes) c.children.clear();
     }},
    {"child counts at the short form's edges",
     [](Plant& p) {
         // Draws give at most five children, so none of these counts comes up in the random
         // plants. Index 63 is the highest that names a chromosome.
         p.chromosomes[0].children.assign(6, 63);
         p.chromosomes[1].children.assign(7, 0);
         p.chromosomes[2].children.assign(8, 1);
     }},
    {"long child list", [](Plant& p) { p.chromosomes[0].children.assign(100000, 0); }},
    {"long child list of every chromosome",
     [](Plant& p) {
         // Added after the children already drawn. The indices run through 0 to 63 again and
         // again, so a lost or shifted entry shows, which it might not in a list of equal values.
         for (size_t i = 0; i < 20000; i++) p.chromosomes[10].children.push_back(i % 64);
     }},
    {"children outside the plant",
     [](Plant& p) {
         // Valid indices are 0 to 63. The others must come back unchanged rather than be dropped
         // or clamped, and the valid 5 at the end shows that reading stays in step after them.
         p.chromosomes[0].children = {-1, 64, kMost, kLeast, 126, 127, 5};
         p.chromosomes[1].children = {64};
     }},
};

TEST(PlantCode, RoundTripsExtremeValues) {
    for (const ExtremeCase& c : kExtremes) {
        // A fresh plant for every case keeps one change from leaking into the next.
        Plant plant = RandomPlant(11);
        c.change(plant);
        ExpectRoundTrip(plant, c.name);
    }
}

TEST(PlantCode, RoundTripsRandomBredAndFixturePlants) {
    for (unsigned seed = 1; seed <= 300; seed++)
        ExpectRoundTrip(RandomPlant(seed), "random plant " + std::to_string(seed));
    // Generations of the first two children: bred plants, fresh chromosomes among them.
    srand(5);
    // Each of the two elements is default constructed and so draws its own values; copies of one
    // plant would make breeding pointless here.
    std::vector<Plant> tray = std::vector<Plant>(2);
    for (int generation = 0; generation < 20; generation++) {
        // The children are complete before the assignment replaces the tray, so the two parents
        // stay valid for as long as breeding reads them.
        tray = BreedChildren(tray[0], tray[1]);
        for (size_t k = 0; k < tray.size(); k++)
            ExpectRoundTrip(tray[k], "generation " + std::to_string(generation) + " plant " +
                                         std::to_string(k));
    }
    ExpectRoundTrip(BarePlant(), "bare plant");
    ExpectRoundTrip(Plant(Plant::Blank), "blank plant");
    ExpectRoundTrip(HangingPlant(12, 0.999f, 3.0f), "hanging plant");
    // As the end-to-end tests' odd trays have them: every chromosome lists itself.
    Plant loops(Plant::Blank);
    // A scale of 1.5 is above every drawn one, so it also tests a float that no draw gives.
    for (int i = 0; i < kChromosomeCount; i++) SetGene(loops, i, 1.5f, 10.0f, 8, 4, 2, {i});
    ExpectRoundTrip(loops, "self loops");
    // As the drawing benchmark's worst case: factors near 1 that no draw gives, and five
    // distinct children everywhere.
    for (int k = 0; k < kPlantsPerTray; k++) {
        // This reseeds the generator, so the rand() calls below depend on k alone and a failing
        // plant can be made again from its number.
        Plant worst = RandomPlant(100 + k);
        for (Plant::Chromosome& c : worst.chromosomes) {
            // The factor runs from 0.97 to 0.99997, as the remainder is at most 999.
            c.lengthScale = 0.97f + 0.03f * static_cast<float>(rand() % 1000) / 1000.0f;
            c.children.clear();
            // Repeated indices are drawn again. The loop ends because there are far more
            // chromosomes than the five children wanted.
            while (c.children.size() < 5) {
                const int child = rand() % kChromosomeCount;
                if (std::find(c.children.begin(), c.children.end(), child) == c.children.end())
                    c.children.push_back(child);
            }
        }
        ExpectRoundTrip(worst, "worst case " + std::to_string(k));
    }
}

// Codes are read and written without taking a number from the random stream.
TEST(PlantCode, TakesNoRandomNumbers) {
    // The plant and its code are made before the scripted source is set up, because making the
    // plant does take random numbers.
    const Plant plant = RandomPlant(9);
    const std::string code = PlantCode(plant);
    std::string damaged = code;
    // Choosing between two letters makes sure that the character really changes, whatever it was.
    damaged[50] = damaged[50] == 'A' ? 'B' : 'A';
    ScriptedSource counting({1});
    EXPECT_EQ(PlantCode(plant), code);
    EXPECT_TRUE(ReadPlantCode(code).ok);
    EXPECT_FALSE(ReadPlantCode(damaged).ok);
    EXPECT_FALSE(ReadPlantCode("no code").ok);
    // Covers all four calls above: writing, reading a good code, and refusing a damaged one and a
    // text that is no code.
    EXPECT_EQ(ScriptedSource::Drawn(), 0u);
}

// A plant as the tray writer takes it: missing chromosomes are blank.
TEST(PlantCode, ShortGenomeIsFilledWithBlankChromosomes) {
    Plant whole = RandomPlant(3);
    for (size_t i = 10; i < whole.chromosomes.size(); i++)
        whole.chromosomes[i] = Plant::Chromosome(Plant::Blank);
    Plant cut = whole;
    // Shrinking never uses the fill value; it would matter only if the list had to grow.
    cut.chromosomes.resize(10, Plant::Chromosome(Plant::Blank));
    EXPECT_EQ(PlantCode(cut), PlantCode(whole));
}

// Codes written today stay readable: the format of version 1 is fixed.
// The bare plant's code, split into lines of 62 characters.
constexpr char kBareCode[] =
    "PB1yDgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AzjAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "ABDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AgjAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "ACGAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AjmAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "ADFAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AilAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AEMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AlsAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAALB";

// A failure here means that codes people already keep may no longer read as they did. The prefix
// is compared first, so a changed version shows at once and not only within the long text.
TEST(PlantCode, BarePlantCodeIsFixed) {
    const std::string code = PlantCode(BarePlant());
    EXPECT_EQ(code.substr(0, 3), "PB1");
    EXPECT_EQ(code, kBareCode);
}

TEST(PlantCode, CodeUsesOnlyItsAlphabet) {
    const std::string code = PlantCode(RandomPlant(8));
    EXPECT_EQ(code.find_first_not_of(kAlphabet), std::string::npos) << code;
}

TEST(PlantCode, WhiteSpaceAndLineBreaksAreIgnored) {
    const Plant plant = RandomPlant(4);
    const std::string code = PlantCode(plant);
    // Unicode's no-break, zero-width and ideographic spaces and the byte order mark too.
    const char* const separators[] = {
        " ",        "\n",           "\r\n",         "\t",           "  \n\n  ",    "\v\f",
        "\xc2\xa0", "\xe2\x80\x8b", "\xe3\x80\x80", "\xef\xbb\xbf", "\xe2\x80\xaf"};
    for (const char* separator : separators) {
        std::string spaced = separator;
        // The separator goes in after characters 7, 14 and so on, as well as before the prefix and
        // after the end. Multi-byte spaces are inserted whole.
        for (size_t i = 0; i < code.size(); i++) {
            spaced += code[i];
            if (i % 7 == 6) spaced += separator;
        }
        spaced += separator;
        const CodeReading reading = ReadPlantCode(spaced);
        ASSERT_TRUE(reading.ok) << reading.message;
        EXPECT_TRUE(reading.plant == plant);
    }
}

TEST(PlantCode, OtherTextIsNoCode) {
    // The near misses matter most: the prefix in lower case, only its first letter, and its
    // letters in the wrong order.
    const char* const texts[] = {
        "", "   \n", "hello", "pb1AAAA", "P", "BP1", "https://example.org/"};
    for (const char* text : texts) {
        const CodeReading reading = ReadPlantCode(text);
        EXPECT_FALSE(reading.ok) << text;
        EXPECT_FALSE(reading.isCode) << text;
        EXPECT_EQ(reading.message, "The text holds no plant code") << text;
        EXPECT_TRUE(reading.plant == Plant(Plant::Blank)) << text;
    }
}

TEST(PlantCode, LaterVersionIsNamed) {
    std::string code = PlantCode(RandomPlant(2));
    // Index 2 is character 3 in the message, which counts from 1. A later version and a damaged
    // digit look the same here, so the message names both.
    code[2] = '4';
    const CodeReading reading = ReadPlantCode(code);
    EXPECT_FALSE(reading.ok);
    EXPECT_TRUE(reading.isCode);
    EXPECT_EQ(reading.message,
              "The plant code is of a later version (4), or damaged at character 3");
}

// Refused, isCode or not, without a plant; a code's damage is placed inside it.
void ExpectRefused(const std::string& damaged, const std::string& what) {
    const CodeReading reading = ReadPlantCode(damaged);
    ASSERT_FALSE(reading.ok) << what;
    ASSERT_FALSE(reading.message.empty()) << what;
    ASSERT_TRUE(reading.plant == Plant(Plant::Blank)) << what;
    if (reading.isCode) {
        // Positions count from 1. The upper limit holds for shortened codes too: the damage must
        // be placed on a character that is there, not after the last one.
        ASSERT_GE(reading.damagedAt, 1u) << what;
        ASSERT_LE(reading.damagedAt, damaged.size()) << what;
    }
}

// Every single-character change, deletion, insertion and swap of neighbours in one code.
// A changed character alone is found exactly where it is.
TEST(PlantCode, EverySmallDamageIsCaught) {
    Plant plant = RandomPlant(21);
    // Escaped values too, so that damage inside a 32-bit field is tried.
    plant.chromosomes[0].angle = kInf;
    plant.chromosomes[1].red = kLeast;
    plant.chromosomes[2].children = {99, -7};
    const std::string code = PlantCode(plant);
    // The five extra characters lie outside the alphabet. White space is not among them because
    // the reader skips it, which would make such a change a deletion.
    const std::string others = std::string(kAlphabet) + "-_.*~";
    for (size_t i = 0; i < code.size(); i++) {
        for (char c : others) {
            if (c == code[i]) continue;
            std::string changed = code;
            changed[i] = c;
            const std::string what = "character " + std::to_string(i + 1) + " made " + c;
            ExpectRefused(changed, what);
            const CodeReading reading = ReadPlantCode(changed);
            // A change to the prefix can leave a text that is no code at all, and then there is no
            // position to compare.
            if (reading.isCode) {
                ASSERT_EQ(reading.damagedAt, i + 1) << what << ": " << reading.message;
            }
        }
        // Only the refusal is checked, not the position: in a run of equal characters, dropping
        // any one of them gives the same text, so no single place is right.
        ExpectRefused(code.substr(0, i) + code.substr(i + 1),
                      "character " + std::to_string(i + 1) + " dropped");
        // Swapping two equal characters would give back the valid code, which must not be refused.
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            ExpectRefused(swapped, "characters " + std::to_string(i + 1) + " swapped");
        }
    }
    // The limit is inclusive so that a character is also added after the last one.
    for (size_t i = 0; i <= code.size(); i++)
        for (char c : std::string(kAlphabet))
            ExpectRefused(code.substr(0, i) + c + code.substr(i),
                          std::string(1, c) + " added before character " + std::to_string(i + 1));
}

// The characters of block k of a code, from the tag on.
constexpr size_t kHead = 3, kBlock = 62;
size_t BlockStart(size_t k) {
    return kHead + k * kBlock;
}

// A trunk listing n children, in no order that repeats, so that no two blocks of its code
// are alike.
Plant PlantWithChildren(size_t n) {
    Plant plant = RandomPlant(12);
    plant.chromosomes[0].children.clear();
    uint32_t state = 1;
    for (size_t i = 0; i < n; i++) {
        state = state * 1664525u + 1013904223u;
        plant.chromosomes[0].children.push_back(static_cast<int>(state >> 26));
    }
    return plant;
}

// Codes of up to 64 blocks keep version 1 as it always was; a plant whose code takes more
// has a code of version 2, and every length round-trips.
TEST(PlantCode, LongCodesTakeTheLongVersion) {
    size_t shortest = SIZE_MAX;
    for (size_t n = 2900; n <= 3300; n++) {
        const Plant plant = PlantWithChildren(n);
        const std::string code = PlantCode(plant);
        const size_t blocks = (code.size() - kHead + kBlock - 1) / kBlock;
        ExpectRoundTrip(plant, std::to_string(n) + " children");
        EXPECT_EQ(code[2], blocks <= 64 ? '1' : '2') << n << " children, " << blocks << " blocks";
        if (code[2] == '2') shortest = std::min(shortest, blocks);
    }
    EXPECT_EQ(shortest, 65u) << "the children tried never made the code longer than 64 blocks";
}

// Any order of a long code's blocks but its own is refused, with the place in the first
// block out of place, or at the check of the whole code for blocks 4096 apart, which the
// blocks' own checks cannot tell apart.
TEST(PlantCode, ReorderedBlocksOfLongCodesAreRefused) {
    const std::string code = PlantCode(PlantWithChildren(40000));
    const std::string huge = PlantCode(PlantWithChildren(260000));
    ASSERT_EQ(code[2], '2');
    const auto swapped = [](std::string text, size_t a, size_t b) {
        std::swap_ranges(text.begin() + BlockStart(a), text.begin() + BlockStart(a + 1),
                         text.begin() + BlockStart(b));
        return text;
    };
    const auto moved = [](std::string text, size_t from, size_t to) {
        const std::string block = text.substr(BlockStart(from), kBlock);
        text.erase(BlockStart(from), kBlock);
        text.insert(BlockStart(to), block);
        return text;
    };
    const std::string block5 = code.substr(BlockStart(5), kBlock);
    const struct {
        const char* what;
        std::string text;
        // The block the damage is found in; SIZE_MAX for the whole code's check.
        size_t foundIn;
        const std::string* of = nullptr;
    } cases[] = {
        {"blocks 3 and 67 swapped", swapped(code, 3, 67), 3},
        {"blocks 0 and 64 swapped", swapped(code, 0, 64), 0},
        {"blocks 10 and 11 swapped", swapped(code, 10, 11), 10},
        {"blocks 100 and 500 swapped", swapped(code, 100, 500), 100},
        {"block 20 moved after block 200", moved(code, 20, 200), 20},
        {"block 300 moved to the start", moved(code, 300, 0), 0},
        {"block 5 doubled", code.substr(0, BlockStart(6)) + block5 + code.substr(BlockStart(6)), 6},
        {"block 5 dropped", code.substr(0, BlockStart(5)) + code.substr(BlockStart(6)), 5},
        {"blocks 7 and 4103 swapped", swapped(huge, 7, 4103), SIZE_MAX, &huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& original = c.of ? *c.of : code;
        ASSERT_TRUE(c.text != original);
        const CodeReading reading = ReadPlantCode(c.text);
        ASSERT_FALSE(reading.ok);
        ASSERT_TRUE(reading.isCode);
        EXPECT_TRUE(reading.plant == Plant(Plant::Blank));
        if (c.foundIn == SIZE_MAX) {
            // The check is the data's last 10 symbols, found at the first of them.
            const size_t blocks = (original.size() - kHead + kBlock - 1) / kBlock;
            const size_t check = original.size() - kHead - 2 * blocks - 10;
            EXPECT_EQ(reading.damagedAt, kHead + check / 60 * kBlock + check % 60 + 1)
                << reading.message;
            continue;
        }
        EXPECT_GE(reading.damagedAt, BlockStart(c.foundIn) + 1) << reading.message;
        EXPECT_LE(reading.damagedAt, BlockStart(c.foundIn + 1)) << reading.message;
    }
}

// Every character of a long code's blocks at the places where the block numbers change, of
// the whole-code check and of the last block, changed: found exactly where it is.
TEST(PlantCode, ChangedCharactersOfLongCodesArePlaced) {
    const std::string code = PlantCode(PlantWithChildren(20000));
    ASSERT_EQ(code[2], '2');
    const size_t last = (code.size() - kHead - 1) / kBlock;
    for (size_t block : {size_t{0}, size_t{62}, size_t{63}, size_t{64}, last - 1, last}) {
        for (size_t i = BlockStart(block); i < std::min(BlockStart(block + 1), code.size()); i++) {
            for (char c : {'A', 'z', '='}) {
                if (c == code[i]) continue;
                std::string changed = code;
                changed[i] = c;
                const CodeReading reading = ReadPlantCode(changed);
                ASSERT_FALSE(reading.ok) << i;
                ASSERT_EQ(reading.damagedAt, i + 1) << "character " << i + 1 << " made " << c;
            }
        }
    }
}

// The longest code a tray file can hold bounds what a reader takes in: no plant's code takes
// more characters for the bytes of its records than it allows, not even one whose every
// value escapes the short forms.
TEST(PlantCode, NoCodeIsLongerForItsBytesThanTheLongestCode) {
    Plant plant(Plant::Blank);
    size_t bytes = 0;
    for (Plant::Chromosome& c : plant.chromosomes) {
        c.lengthScale = FromBits(0x3f800001);
        c.angle = FromBits(0xc2000001);
        c.red = kLeast;
        c.green = kMost;
        c.blue = kLeast;
        c.children.assign(3000, kLeast);
        bytes += 24 + 4 * c.children.size();
    }
    const std::string code = PlantCode(plant);
    ExpectRoundTrip(plant, "every value escaped");
    const double perByte = static_cast<double>(kLongestPlantCode) / kMaxTrayFileBytes;
    EXPECT_LE(static_cast<double>(code.size()), perByte * static_cast<double>(bytes) + 64)
        << code.size() << " characters for " << bytes << " bytes";
}

// Each version holds codes of its own lengths only: a long code with version 1 (as the
// program wrote them once, when blocks 64 apart were not told apart), or a short one with
// version 2, is refused at the version character.
TEST(PlantCode, EachVersionHoldsItsOwnLengths) {
    std::string longCode = PlantCode(PlantWithChildren(5000));
    ASSERT_EQ(longCode[2], '2');
    longCode[2] = '1';
    const CodeReading tooLong = ReadPlantCode(longCode);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(tooLong.message,
              "The plant code is too long for version 1 (make it anew), or damaged at character "
              "3");
    std::string shortCode = PlantCode(RandomPlant(5));
    ASSERT_EQ(shortCode[2], '1');
    shortCode[2] = '2';
    const CodeReading tooShort = ReadPlantCode(shortCode);
    EXPECT_FALSE(tooShort.ok);
    EXPECT_EQ(tooShort.message, "The plant code is damaged at character 3");
}

TEST(PlantCode, CutAndDoubledCodesAreRefused) {
    const std::string code = PlantCode(RandomPlant(6));
    // Starts with the empty text and passes through the bare prefix, which holds no plant data
    // yet.
    for (size_t n = 0; n < code.size(); n++)
        ExpectRefused(code.substr(0, n), "the first " + std::to_string(n) + " characters");
    ExpectRefused(code + code, "the code twice");
    // Without its prefix the second half looks like more data, so nothing but the surplus length
    // gives it away.
    ExpectRefused(code + code.substr(3), "the blocks twice");
}

}  // namespace
