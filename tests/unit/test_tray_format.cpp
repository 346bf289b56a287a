// The byte form of a tray: exact layout against a hand-made fixture, and exact decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "files/little_endian.h"
#include "tray_file_fixtures.h"
#include "trays/tray_format.h"

// The bytes of one bare chromosome record: 0.25, -48.0, -64, -64, -64, no children.
#define BARE_RECORD                                                                           \
    0x00, 0x00, 0x80, 0x3e, 0x00, 0x00, 0x40, 0xc2, 0xc0, 0xff, 0xff, 0xff, 0xc0, 0xff, 0xff, \
        0xff, 0xc0, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00

// The size is 70 plants of 64 chromosomes at 24 bytes a record: 70 * 64 * 24 = 107520. There is no
// header, padding or trailer, so a record starts at every multiple of 24.
TEST(TrayFormat, BareTrayIsExactly107520Bytes) {
    const Bytes bytes = TrayFileBytes(BareTray());
    // Stops the test on a wrong size, since the loop below reads 24 bytes at each offset and would
    // run past the end of a buffer that is not whole records.
    ASSERT_EQ(bytes.size(), 107520u);
    const Bytes record = {BARE_RECORD};
    for (size_t offset = 0; offset < bytes.size(); offset += 24)
        ASSERT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + offset)) << offset;
}

TEST(TrayFormat, HandMadeFixtureLaysOutEveryField) {
    std::vector<Plant> plants = BareTray();
    Plant::Chromosome& first = plants[0].chromosomes[0];
    first.lengthScale = 0.5f;
    first.angle = -48.0f;
    first.red = -1;
    first.green = 2;
    // Four different bytes, so any mistake in byte order shows.
    first.blue = 0x01020304;
    // A plant has only 64 chromosomes, so 127 here and -1 below name none; the file must carry
    // such indices unchanged all the same.
    first.children = {5, 127};
    // Cell (3, 1) is entry 13: the top row comes first in the file.
    plants[13].chromosomes[63].children = {-1};
    const Bytes bytes = TrayFileBytes(plants);

    const Bytes head = {
        0x00,        0x00, 0x00, 0x3f,  // lengthScale 0.5, floats first
        0x00,        0x00, 0x40, 0xc2,  // angle -48.0
        0xff,        0xff, 0xff, 0xff,  // red -1
        0x02,        0x00, 0x00, 0x00,  // green 2
        0x04,        0x03, 0x02, 0x01,  // blue, low byte first
        0x02,        0x00, 0x00, 0x00,  // two children
        0x05,        0x00, 0x00, 0x00, 0x7f, 0x00, 0x00, 0x00,
        BARE_RECORD,  // chromosome 1 follows without a gap
    };
    // Three children were added in all, two in the first record and one in plant 13's last, at 4
    // bytes each.
    ASSERT_EQ(bytes.size(), 107520u + 12);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + head.size()), head);

    // Plant 13's last record: 8 bytes of children before it, 13 * 64 + 63 records of 24.
    const size_t at = 8 + (13 * 64 + 63) * 24;
    // The bare record at the end is plant 14's first chromosome, 28 bytes on: a list also pushes
    // back the plant after it.
    const Bytes one = {0x00, 0x00, 0x80, 0x3e, 0x00, 0x00, 0x40, 0xc2, 0xc0,       0xff,
                       0xff, 0xff, 0xc0, 0xff, 0xff, 0xff, 0xc0, 0xff, 0xff,       0xff,
                       0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, BARE_RECORD};
    EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + one.size()), one);
    EXPECT_EQ(RecordOffset(plants, 13, 63), at);

    // Starts from a tray that differs from the one written, so the comparison fails unless the
    // read really replaces the fields.
    std::vector<Plant> read = BareTray();
    const TrayFileCheck check = ReadTrayFile(bytes.data(), bytes.size(), &read);
    EXPECT_TRUE(check.sound) << check.problem;
    EXPECT_EQ(check.length, static_cast<long>(bytes.size()));
    EXPECT_EQ(read, plants);
}

TEST(TrayFormat, FloatsAndIntegersKeepEveryBit) {
    const float odd[] = {-0.0f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         FloatFromBits(0x7fc00123),  // quiet NaN with a payload
                         FloatFromBits(0xff800001),  // signalling NaN, sign set
                         0.99997711181640625f};
    std::vector<Plant> plants = BareTray();
    int n = 0;
    for (float f : odd) {
        Plant::Chromosome& c = plants[n % kPlantsPerTray].chromosomes[n % kChromosomeCount];
        c.lengthScale = f;
        // n steps by 9, which is 1 modulo 8, so the angle takes the value three places after the
        // length scale's: at n = 9 the scale is odd[1] and the angle odd[4]. Each value thus
        // passes through both fields. n ends at 63, so no chromosome is used twice.
        c.angle = odd[(n + 3) % 8];
        c.red = std::numeric_limits<int>::min();
        c.green = std::numeric_limits<int>::max();
        c.blue = -1;
        n += 9;
    }
    const Bytes bytes = TrayFileBytes(plants);
    std::vector<Plant> read = BareTray();
    ASSERT_TRUE(ReadTrayFile(bytes.data(), bytes.size(), &read).sound);
    // Plants compare their floats bit for bit.
    EXPECT_EQ(read, plants);
    // Compares raw bytes, so this check does not depend on how plants compare.
    EXPECT_EQ(TrayFileBytes(read), bytes);
}

TEST(TrayFormat, ReadingDrawsNoRandomNumbers) {
    const Bytes bytes = TrayFileBytes(BareTray());
    // Made before the source below, because default plants draw random numbers themselves.
    std::vector<Plant> plants(kPlantsPerTray);
    ConstantSource source(7);
    ASSERT_TRUE(ReadTrayFile(bytes.data(), bytes.size(), &plants).sound);
    EXPECT_EQ(ScriptedSource::Drawn(), 0u);
}

namespace {

// Hands out bytes in pieces of one size, so that words and lists fall across pieces.
struct Pieces {
    const Bytes* bytes;
    // Must not be zero: given would then never advance and the bytes would never run out.
    size_t pieceSize;
    size_t given = 0;
};

// The refill callback of a WordSource, with a Pieces as its context. At the end it returns false
// and leaves both pointers as they were.
bool NextPiece(void* context, const unsigned char** next, const unsigned char** end) {
    auto* pieces = static_cast<Pieces*>(context);
    if (pieces->given >= pieces->bytes->size()) return false;
    // The last piece may be shorter: 60000 bytes in pieces of 4098 end with one of 2628.
    const size_t size = std::min(pieces->pieceSize, pieces->bytes->size() - pieces->given);
    *next = pieces->bytes->data() + pieces->given;
    *end = *next + size;
    pieces->given += size;
    return true;
}

}  // namespace

TEST(TrayFormat, PiecesOfAnySizeAreJudgedAsTheWholeBytes) {
    std::vector<Plant> plants = BareTray();
    // 12000 bytes of children, so the list spans several pieces even at the largest piece size.
    plants[2].chromosomes[5].children.assign(3000, 63);
    plants[69].chromosomes[63].children = {1, -1, 64};
    const Bytes whole = TrayFileBytes(plants);
    Bytes extra = whole;
    extra.insert(extra.end(), {1, 2, 3});
    // Ends exactly between records: 2000 records and the 12000 bytes of the long list make 60000.
    Bytes cut(whole.begin(), whole.begin() + 60000);
    Bytes badCount = whole;
    // Bytes 20 to 23 are the first record's child count, low byte first, so this turns 0 into
    // 0x80000000, which is negative as a signed 32-bit number.
    badCount[23] = 0x80;
    const Bytes* const cases[] = {&whole, &extra, &cut, &badCount};
    for (const Bytes* bytes : cases) {
        std::vector<Plant> fromMemory = BareTray();
        const TrayFileCheck expected = ReadTrayFile(bytes->data(), bytes->size(), &fromMemory);
        // Sizes 1, 3 and 5 split words at shifting places, 4 never does, and 4098, being 2 past a
        // multiple of 4, splits one at every other boundary.
        for (size_t pieceSize : {1, 3, 4, 5, 4098}) {
            // Made anew for each read, since given is never set back to the start.
            Pieces pieces{bytes, pieceSize};
            WordSource in;
            in.size = bytes->size();
            in.refill = NextPiece;
            in.context = &pieces;
            std::vector<Plant> fromPieces = BareTray();
            const TrayFileCheck check = ReadTrayRecords(in, &fromPieces);
            EXPECT_EQ(check.sound, expected.sound) << pieceSize;
            EXPECT_EQ(check.problem, expected.problem) << pieceSize;
            EXPECT_EQ(check.offset, expected.offset) << pieceSize;
            EXPECT_EQ(check.length, expected.length) << pieceSize;
            // Holds for failed reads too: both trays began as bare ones, so whatever a failure
            // leaves in them must match.
            EXPECT_TRUE(fromPieces == fromMemory) << pieceSize;
        }
    }
}
