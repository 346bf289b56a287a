// Mutants of one plant into a tray: distinct genomes, distinct cell pictures, the parent kept.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hanging_plants.h"
#include "plant_fixtures.h"
#include "plants/random_source.h"
#include "test_support.h"
#include "trays/cell_box.h"
#include "trays/tray_breeding.h"
#include "trays/tray_mutation.h"

namespace {

// Large enough that the tests count on it not running out; the test of an expired limit passes 0
// instead.
constexpr double kNoTimeLimit = 600;

// A tray of plants drawn by the one tray drawing, for comparing cells.
struct DrawnTray {
    // The whole grid is drawn once, on construction, so changes made to the tray afterwards do not
    // show here.
    TestBitmap picture{kGridWidth, kGridHeight};
    explicit DrawnTray(const PlantTray& tray) { tray.Draw(picture); }
    // Compares two cells, given by their index in the tray, at the same place within each cell,
    // and stops at the first pixel that differs.
    bool SameCell(int a, int b) const {
        const CellBox ca = CellAt(a), cb = CellAt(b);
        for (int y = 0; y < kCellSize; y++)
            for (int x = 0; x < kCellSize; x++)
                if (getpixel(picture, ca.x + x, ca.y + y) != getpixel(picture, cb.x + x, cb.y + y))
                    return false;
        return true;
    }
};

// A plant of one short, childless trunk: most small changes to it draw the same pixels.
Plant Stub() {
    Plant p = BarePlant();
    SetGene(p, 0, 0.3f, 0, 0, 0, 0, {});
    return p;
}

// Seeding first makes the plant repeatable. It also resets the shared C generator, so the tests
// seed again before they mutate.
Plant RandomPlant(unsigned seed) {
    srand(seed);
    return Plant();
}

}  // namespace

TEST(MutateIntoTray, FillsTheTrayWithDistinctMutantsThatDrawOtherPictures) {
    struct Case {
        const char* name;
        Plant parent;
        int column, row;
        std::vector<int> strengths;
        // A parent of a few pixels has no change that clears the bar: each cell keeps the
        // best candidate it had, and the tally says so.
        bool clearsBar;
    };
    const Case cases[] = {
        {"a random plant at strength 2", RandomPlant(3), 4, 2, EvenStrengths(2), true},
        {"a random plant at strength 9", RandomPlant(4), 0, 0, EvenStrengths(9), true},
        {"a random plant swept", RandomPlant(5), 9, 6, SweepStrengths(), true},
        {"a stub of three pixels", Stub(), 3, 3, EvenStrengths(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlantTray tray(Plant::Blank);
        srand(11);
        MutationTally tally;
        BITMAP* picture = nullptr;
        MutateIntoTray(tray, c.parent, c.column, c.row, c.strengths, kw_crt_source, kNoTimeLimit,
                       32, {}, &tally, &picture);
        const int home = c.column + c.row * kColumns;
        ASSERT_EQ(tray.plants.size(), static_cast<size_t>(kPlantsPerTray));
        EXPECT_TRUE(tray.plants[home] == c.parent) << "the parent is not back at its cell";
        const DrawnTray drawn(tray);
        for (int k = 0; k < kPlantsPerTray; k++) {
            if (k == home) continue;
            const size_t changed = ChangedChromosomes(c.parent, tray.plants[k]).count();
            EXPECT_GE(changed, 1u) << "cell " << k;
            EXPECT_LE(changed, static_cast<size_t>(c.strengths[k])) << "cell " << k;
            for (int j = 0; j < k; j++)
                EXPECT_FALSE(tray.plants[j] == tray.plants[k]) << "cells " << j << " and " << k;
            EXPECT_FALSE(drawn.SameCell(k, home)) << "cell " << k << " draws the parent's picture";
            const CellDifference difference = CompareCells(drawn.picture, k, drawn.picture, home);
            EXPECT_EQ(DiffersVisibly(difference), c.clearsBar)
                << "cell " << k << ": " << difference.differing << " of " << difference.lit;
        }
        EXPECT_EQ(tally.likeParent, c.clearsBar ? 0 : kPlantsPerTray - 1);
        EXPECT_EQ(tally.undrawn, 0);
        // The drawing the cells were compared in, remade cells and all, is the tray's own.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(DifferingPixels(picture, drawn.picture), 0);
        destroy_bitmap(picture);
    }
}

// Mutants at the strengths a user starts from, of random and bred plants: every one draws
// enough pixels of its own to be seen, against a drawing of the tray made afresh.
TEST(MutateIntoTray, EveryMutantOfTheCorpusClearsTheBar) {
    std::vector<Plant> parents;
    for (unsigned seed : {1u, 2u, 3u, 20261225u}) parents.push_back(RandomPlant(seed));
    // Bred plants: a few generations from two random ones, the first children kept.
    srand(9);
    PlantTray bred(Plant::Blank);
    bred.plants = {Plant(), Plant()};
    bred.plants.resize(kPlantsPerTray, Plant(Plant::Blank));
    for (int generation = 0; generation < 3; generation++) {
        BreedIntoTray(bred, bred.plants[0], 0, 0, bred.plants[1], 1, 0);
        parents.push_back(bred.plants[2]);
    }
    for (int strength : {1, 2, 5}) {
        for (size_t p = 0; p < parents.size(); p++) {
            SCOPED_TRACE("strength " + std::to_string(strength) + ", parent " + std::to_string(p));
            PlantTray tray(Plant::Blank);
            srand(40 + strength);
            MutationTally tally;
            MutateIntoTray(tray, parents[p], 2, 3, EvenStrengths(strength), kw_crt_source,
                           kNoTimeLimit, 32, {}, &tally);
            EXPECT_EQ(tally.likeParent, 0);
            const DrawnTray drawn(tray);
            const int home = 2 + 3 * kColumns;
            for (int k = 0; k < kPlantsPerTray; k++) {
                if (k == home) continue;
                const CellDifference d = CompareCells(drawn.picture, k, drawn.picture, home);
                EXPECT_TRUE(DiffersVisibly(d))
                    << "cell " << k << ": " << d.differing << " of " << d.lit;
            }
        }
    }
}

// The bar itself: so many pixels, and so large a share of those either cell lights.
TEST(DiffersVisibly, NeedsEightPixelsAndTwoInAHundredOfThoseLit) {
    struct Case {
        int differing, lit;
        bool seen;
    } const cases[] = {
        {7, 10, false},   {8, 10, true},     {8, 400, true}, {8, 401, false},
        {80, 4000, true}, {79, 3960, false}, {0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiffersVisibly({c.differing, c.lit}), c.seen) << c.differing << " of " << c.lit;
}

// The stub's mutants are made again for their pictures: the rule is what keeps them apart.
TEST(MutateIntoTray, MakesAgainTheMutantsThatDrawTheParentsPicture) {
    PlantTray tray(Plant::Blank);
    srand(12);
    MutationTally tally;
    MutateIntoTray(tray, Stub(), 0, 0, EvenStrengths(1), kw_crt_source, kNoTimeLimit, 32, {},
                   &tally);
    // Without this check the test above could pass on mutants that happened to look different at
    // the first try; here at least one must have been made again because of its picture.
    EXPECT_GT(tally.remadeForPicture, 0);
}

TEST(MutateIntoTray, TakesTheParentAsACopyAndReportsEachCellInOrder) {
    PlantTray tray(Plant::Blank);
    srand(6);
    // The tray is filled first so that cell 23 can be both the parent and the place the parent
    // returns to: column 3, row 2 is 3 + 2 * 10.
    tray.plants.assign(kPlantsPerTray, Plant(Plant::Blank));
    tray.plants[23] = RandomPlant(7);
    // A separate copy is kept for comparison, because the argument below refers to a plant inside
    // the very tray that the call fills. A parent merely referred to could be overwritten while
    // mutants are still being made from it.
    const Plant parent = tray.plants[23];
    std::vector<int> steps;
    srand(13);
    MutateIntoTray(tray, tray.plants[23], 3, 2, EvenStrengths(2), kw_crt_source, kNoTimeLimit, 32,
                   [&](int step) { steps.push_back(step); });
    EXPECT_TRUE(tray.plants[23] == parent);
    // There is one step for each cell, the parent's own included, so the numbers run from 0 to 69
    // without a gap.
    ASSERT_EQ(steps.size(), static_cast<size_t>(kPlantsPerTray));
    for (int k = 0; k < kPlantsPerTray; k++) EXPECT_EQ(steps[k], k);
}

// With no time to draw, no picture is compared; the genomes are still distinct.
TEST(MutateIntoTray, WithNoTimeToDrawKeepsTheDistinctGenomes) {
    PlantTray tray(Plant::Blank);
    srand(14);
    MutationTally tally;
    BITMAP* picture = nullptr;
    MutateIntoTray(tray, RandomPlant(8), 0, 0, EvenStrengths(2), kw_crt_source, 0, 32, {}, &tally,
                   &picture);
    EXPECT_EQ(picture, nullptr) << "a tray not drawn in time has no picture to show";
    // The parent sits in cell 0, so the pairs with j = 0 also compare every mutant with it.
    for (int k = 1; k < kPlantsPerTray; k++)
        for (int j = 0; j < k; j++) EXPECT_FALSE(tray.plants[j] == tray.plants[k]);
    // A mutant can be made again for its picture only after a comparison, and none took place.
    EXPECT_EQ(tally.remadeForPicture, 0);
}

// A parent that never finishes drawing: nothing can be compared, and the drawing of the
// tray goes on for the caller, not started again, with the tray's own plants; so it does
// when the caller has had enough before the time is up.
TEST(MutateIntoTray, HandsOverTheDrawingOfAParentThatNeverFinishes) {
    const Plant parent = HangingPlant(4, 0.95f, 20);
    PlantTray tray(Plant::Blank);
    srand(15);
    MutationTally tally;
    BITMAP* picture = nullptr;
    std::unique_ptr<DrawJob> growing;
    MutateIntoTray(tray, parent, 0, 0, EvenStrengths(2), kw_crt_source, 0.05, 32, {}, &tally,
                   &picture, &growing);
    EXPECT_EQ(picture, nullptr);
    ASSERT_NE(growing, nullptr);
    EXPECT_FALSE(growing->Ended()) << "the drawing was stopped";
    EXPECT_EQ(growing->Parts(), kPlantsPerTray);
    EXPECT_FALSE(growing->PartDone(0));
    EXPECT_EQ(tally.undrawn, kPlantsPerTray - 1);
    EXPECT_TRUE(tray.plants[0] == parent);
    growing->Stop();
    growing->WaitFor(1e9);
    // Not asked for it, the caller gets none and the drawing is stopped.
    MutateIntoTray(tray, parent, 0, 0, EvenStrengths(2), kw_crt_source, 0.05, 32);
    // A caller who has had enough (Escape) ends the wait as the end of the time would.
    MutateIntoTray(tray, parent, 0, 0, EvenStrengths(2), kw_crt_source, kNoTimeLimit, 32, {},
                   &tally, &picture, &growing, [] { return true; });
    ASSERT_NE(growing, nullptr);
    EXPECT_EQ(tally.undrawn, kPlantsPerTray - 1);
}

TEST(SweepStrengths, RiseByRowFromOneToSeven) {
    const std::vector<int> strengths = SweepStrengths();
    ASSERT_EQ(strengths.size(), static_cast<size_t>(kPlantsPerTray));
    // Integer division gives the row: cells 0 to 9 have strength 1, cell 23 has 3, and cells 60 to
    // 69 have 7.
    for (int k = 0; k < kPlantsPerTray; k++) EXPECT_EQ(strengths[k], k / kColumns + 1) << k;
}
