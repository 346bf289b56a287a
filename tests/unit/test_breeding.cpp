// Breeding against scripted random sources: the draws, the children, the parents' return.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "app_fixture.h"
#include "plants/breeding.h"
#include "shell/modes.h"
#include "test_support.h"

namespace {

// Two random plants that differ in every chromosome, made from a fixed seed.
struct Parents {
    Plant one;
    Plant two;
    static Parents Make() {
        srand(99);
        Parents p;
        for (int i = 0; i < kChromosomeCount; i++)
            EXPECT_FALSE(p.one.chromosomes[i] == p.two.chromosomes[i]) << i;
        return p;
    }
};

}  // namespace

TEST(BreedChildren, ChildrenThatAlwaysPickOneParentAreExactCopies) {
    const Parents parents = Parents::Make();
    struct Case {
        int value;  // every draw: never a mutation (low 5 bits non-zero)
        bool parent1;
    } const cases[] = {{9, true}, {8 + 32, true}, {1, false}, {7, false}, {32767 - 8, false}};
    for (const Case& c : cases) {
        ConstantSource source(c.value);
        const std::vector<Plant> children = BreedChildren(parents.one, parents.two);
        ASSERT_EQ(children.size(), 70u);
        for (const Plant& child : children)
            EXPECT_TRUE(child == (c.parent1 ? parents.one : parents.two)) << c.value;
        EXPECT_EQ(ScriptedSource::Drawn(), 70u * 64u * 2u) << c.value;
    }
}

TEST(BreedChildren, ChoiceBitAndMutationsFollowTheDraws) {
    const Parents parents = Parents::Make();
    std::vector<int> draws;
    // Child 0: chromosome i picks parent 1 when i is odd (bit 3 set), parent 2 otherwise,
    // with draws whose other bits try to mislead.
    for (int i = 0; i < 64; i++) {
        if (i == 5 || i == 63) {
            // A mutation: r1 & 31 == 0 though higher bits are set, then the random
            // chromosome's own draws: four children at 2, 4, 6 and 8.
            const int mutation[] = {32 + 64,  0,    16383, 16383, 16383, 16383,
                                    4 * 5462, 1024, 2048,  3072,  4096};
            draws.insert(draws.end(), std::begin(mutation), std::end(mutation));
        } else {
            draws.push_back(31);
            draws.push_back(i % 2 ? 8 : 32767 - 8);
        }
    }
    // Every later child copies parent 1 (9: no mutation, bit 3 set); the last value repeats.
    draws.push_back(9);
    ScriptedSource source(draws);
    std::vector<ChildOrigins> origins;
    const std::vector<Plant> children = BreedChildren(parents.one, parents.two, {}, &origins);

    // The origins reported are the choices the draws made.
    ASSERT_EQ(origins.size(), 70u);
    for (int i = 0; i < 64; i++) {
        const ChromosomeOrigin expected = (i == 5 || i == 63) ? ChromosomeOrigin::Fresh
                                          : i % 2             ? ChromosomeOrigin::Parent1
                                                              : ChromosomeOrigin::Parent2;
        EXPECT_EQ(origins[0][i], expected) << i;
    }
    for (int k = 1; k < 70; k++)
        for (int i = 0; i < 64; i++) EXPECT_EQ(origins[k][i], ChromosomeOrigin::Parent1) << k;

    const Plant& child = children[0];
    for (int i = 0; i < 64; i++) {
        if (i == 5 || i == 63) {
            const Plant::Chromosome& m = child.chromosomes[i];
            EXPECT_EQ(m.lengthScale, 0.25f);
            EXPECT_EQ(m.angle, 0.0f);
            EXPECT_EQ(m.red, 0);
            EXPECT_EQ(m.green, 0);
            EXPECT_EQ(m.blue, 0);
            EXPECT_EQ(m.children, (std::vector<int>{2, 4, 6, 8})) << i;
        } else {
            const Plant& from = i % 2 ? parents.one : parents.two;
            EXPECT_TRUE(child.chromosomes[i] == from.chromosomes[i]) << i;
        }
    }
    for (int k = 1; k < 70; k++) EXPECT_TRUE(children[k] == parents.one) << k;
    EXPECT_EQ(ScriptedSource::Drawn(), draws.size() - 1 + 69u * 128u);
}

using BreedDestinationTrayTest = AppTest;

TEST_F(BreedDestinationTrayTest, ChildrenFillTheDestinationAndTheParentsComeBack) {
    struct Case {
        const char* name;
        int current;
        int destination;
        Cell parent1;
        Cell parent2;
        int draw;  // every draw: 9 copies parent 1, 1 copies parent 2
    } const cases[] = {
        {"another tray", 1, 4, {2, 1}, {5, 3}, 9},
        {"another tray, parent 2's children", 6, 0, {9, 6}, {0, 0}, 1},
        {"the tray on show", 2, 2, {3, 4}, {7, 0}, 1},
        {"the tray on show, parent 1's children", 2, 2, {3, 4}, {7, 0}, 9},
        {"one cell for both parents", 3, 8, {4, 4}, {4, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlantTray before[kTrayCount];
        for (int t = 0; t < kTrayCount; t++) before[t] = app->trays[t];
        app->currentTray = c.current;
        app->destinationTray = c.destination;
        app->parent1Cell = c.parent1;
        app->parent2Cell = c.parent2;
        const Plant parent1 = before[c.current].GetPlant(c.parent1.column, c.parent1.row);
        const Plant parent2 = before[c.current].GetPlant(c.parent2.column, c.parent2.row);

        {
            ConstantSource source(c.draw);
            BreedDestinationTray(*app);
        }

        EXPECT_EQ(app->currentTray, c.destination);
        EXPECT_EQ(app->destinationTray, c.destination);
        EXPECT_EQ(app->parent1Cell.column, c.parent1.column);
        EXPECT_EQ(app->parent2Cell.column, c.parent2.column);
        const PlantTray& bred = app->trays[c.destination];
        ASSERT_EQ(bred.plants.size(), 70u);
        const Plant& child = c.draw == 9 ? parent1 : parent2;
        for (int k = 0; k < 70; k++) {
            const Cell cell = {k % 10, k / 10};
            const bool at1 = cell.column == c.parent1.column && cell.row == c.parent1.row;
            const bool at2 = cell.column == c.parent2.column && cell.row == c.parent2.row;
            const Plant& expected = at2 ? parent2 : at1 ? parent1 : child;
            EXPECT_TRUE(bred.plants[k] == expected) << "cell " << k;
        }
        for (int t = 0; t < kTrayCount; t++) {
            if (t == c.destination) continue;
            EXPECT_TRUE(app->trays[t].plants == before[t].plants) << t;
        }

        // The bred tray is on show: trayImage holds its drawing and view a copy of it.
        TestBitmap expected(800, 600);
        bred.Draw(expected);
        EXPECT_EQ(DifferingPixels(app->trayImage, expected), 0);
        EXPECT_EQ(DifferingPixels(app->view, expected), 0);
    }
}
