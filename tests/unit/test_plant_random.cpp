// Random chromosomes and plants against fixed and scripted sources.
#include <gtest/gtest.h>

#include "plants/plant.h"
#include "test_support.h"

// The expected values follow r / 32768 and r / 16383 - 1. The second is exactly 0 at 16383 and
// reaches 1 at 32766, so the highest draw goes slightly past 1. Code that uses kw_rand2 must allow
// for that.
TEST(RandomFunctions, KwRandAndKwRand2Edges) {
    struct Case {
        int source;
        double rand1;
        double rand2;
    };
    const Case cases[] = {
        {0, 0.0, -1.0},
        {16383, 16383 / 32768.0, 0.0},
        {32766, 32766 / 32768.0, 1.0},
        {32767, 32767 / 32768.0, 16384 / 16383.0},
    };
    for (const Case& c : cases) {
        ConstantSource source(c.source);
        EXPECT_EQ(kw_rand(), c.rand1) << c.source;
        EXPECT_EQ(kw_rand2(), c.rand2) << c.source;
    }
}

TEST(RandomChromosome, ExtremeSources) {
    {
        ConstantSource source(0);
        Plant::Chromosome c;
        EXPECT_EQ(c.lengthScale, 0.25f);
        EXPECT_EQ(c.angle, -48.0f);
        EXPECT_EQ(c.red, -64);
        EXPECT_EQ(c.green, -64);
        EXPECT_EQ(c.blue, -64);
        EXPECT_TRUE(c.children.empty());
        // Six draws: five fields and the child count, which is 0 here.
        EXPECT_EQ(ScriptedSource::Drawn(), 6u);
    }
    {
        ConstantSource source(32767);
        Plant::Chromosome c;
        // 32767 / 32768 * 0.75 + 0.25, which stays below 1.
        EXPECT_EQ(c.lengthScale, 0.99997711181640625f);
        EXPECT_EQ(c.angle, 48.0029296875f);
        // 64 * 16384 / 16383 is about 64.004 and truncates to 64.
        EXPECT_EQ(c.red, 64);
        EXPECT_EQ(c.green, 64);
        EXPECT_EQ(c.blue, 64);
        EXPECT_EQ(c.children, std::vector<int>(5, 63));
        // The six fixed draws and one for each of the five children.
        EXPECT_EQ(ScriptedSource::Drawn(), 11u);
    }
    {
        ConstantSource source(16383);
        Plant::Chromosome c;
        EXPECT_EQ(c.angle, 0.0f);
        EXPECT_EQ(c.red, 0);
    }
    {
        ConstantSource source(32766);
        Plant::Chromosome c;
        EXPECT_EQ(c.red, 64);
    }
}

TEST(RandomChromosome, DrawsFieldsInOrder) {
    // lengthScale, angle, red, green, blue, count, then one value per child.
    ScriptedSource source({100, 200, 300, 20000, 32766, 3 * 5462, 511, 512, 32767, 7});
    Plant::Chromosome c;
    // The same as 100 / 32768 * 0.75 + 0.25, written as one fraction that double holds exactly.
    EXPECT_EQ(c.lengthScale, static_cast<float>((3 * 100 + 32768) / 131072.0));
    EXPECT_EQ(c.angle, static_cast<float>((200 / 16383.0 - 1) * 48));
    EXPECT_EQ(c.red, static_cast<int>((300 / 16383.0 - 1) * 64));
    EXPECT_EQ(c.green, static_cast<int>((20000 / 16383.0 - 1) * 64));
    EXPECT_EQ(c.blue, 64);
    // 3 * 5462 is just enough for a count of 3. Each index covers 512 draws, so 511 gives 0, 512
    // gives 1 and 32767 gives 63.
    EXPECT_EQ(c.children, (std::vector<int>{0, 1, 63}));
    // The tenth value, 7, must be left over: no child beyond the count may take a draw.
    EXPECT_EQ(ScriptedSource::Drawn(), 9u);
}

TEST(RandomChromosome, ColourChangesTruncateTowardZero) {
    // r = 16000 gives -1.499..., which must truncate to -1, not floor to -2.
    ScriptedSource source({0, 0, 16000, 16766, 0, 0});
    Plant::Chromosome c;
    EXPECT_EQ(c.red, -1);
    // 16766 lies 383 above the middle value 16383, as 16000 lies 383 below it, so truncation must
    // give results of equal size.
    EXPECT_EQ(c.green, 1);
}

TEST(RandomPlant, SixtyFourChromosomesInOrder) {
    // Each chromosome with no children takes six values; the first field tells them apart.
    std::vector<int> values;
    for (int i = 0; i < 64; i++) {
        // A last value of 0 means no children, which keeps every chromosome at six draws. One draw
        // too many or too few would shift all the scales after it.
        const int v[] = {i * 100, 16383, 16383, 16383, 16383, 0};
        values.insert(values.end(), v, v + 6);
    }
    ScriptedSource source(values);
    Plant plant;
    ASSERT_EQ(plant.chromosomes.size(), 64u);
    for (int i = 0; i < 64; i++)
        EXPECT_EQ(plant.chromosomes[i].lengthScale,
                  static_cast<float>(i * 100 / 32768.0 * 0.75 + 0.25));
    EXPECT_EQ(ScriptedSource::Drawn(), 64u * 6u);
}
