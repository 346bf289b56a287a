// Mutation in the plants layer: expressed chromosomes, each kind of change, and whole mutants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "plant_fixtures.h"
#include "plants/mutation.h"
#include "plants/plain_walk.h"
#include "plants/random_source.h"
#include "test_support.h"
#include "trays/tray_layout.h"

namespace {

// The expected sets below are worked out by hand at this scale: a trunk of 8 pixels before its
// lengthScale, 0.25 as the shortest segment and 16 levels. A change to these constants means
// working the tables out again.
const DrawScale kTrayScale{kCellTrunkLength, kCellMinLength, kDrawDepth};

// A value within the ranges a random chromosome keeps to.
::testing::AssertionResult Valid(const Plant::Chromosome& c) {
    // Written as a negated "within range" so that a lengthScale that is not a number fails too:
    // both comparisons are then false, where a plain "below or above" test would let it through.
    if (!(c.lengthScale >= kLeastLengthScale && c.lengthScale <= kGreatestLengthScale))
        return ::testing::AssertionFailure() << "lengthScale " << c.lengthScale;
    for (int colour : {c.red, c.green, c.blue})
        if (colour < -kGreatestColourChange || colour > kGreatestColourChange)
            return ::testing::AssertionFailure() << "colour change " << colour;
    // The angle has no range to keep to here, just finiteness; how far one change may turn it is
    // checked against the starting chromosome in the ApplyMutation tests.
    if (!std::isfinite(c.angle)) return ::testing::AssertionFailure() << "angle " << c.angle;
    if (c.children.size() > kMaxRandomChildren)
        return ::testing::AssertionFailure() << c.children.size() << " children";
    for (int k : c.children)
        if (k < 0 || k >= kChromosomeCount) return ::testing::AssertionFailure() << "child " << k;
    return ::testing::AssertionSuccess();
}

// Sets are compared as text so that a failure prints the indices themselves. A space follows each
// index, the last one too: {0, 1} gives "0 1 ", which is why the expected strings further down end
// in a space.
std::string Indices(const ChromosomeSet& set) {
    std::string text;
    for (int i = 0; i < kChromosomeCount; i++)
        if (set.test(i)) text += std::to_string(i) + " ";
    return text;
}

// A chain 0 -> 1 -> 2 -> ... of the given lengthScale, every other chromosome silent.
Plant Chain(int links, float lengthScale) {
    Plant p = BarePlant();
    // A chain of n links fills n + 1 chromosomes, 0 to n, and the last one gets an empty child
    // list. The count of links must therefore stay below kChromosomeCount.
    for (int i = 0; i < links; i++) SetGene(p, i, lengthScale, 0, 0, 0, 0, {i + 1});
    SetGene(p, links, lengthScale, 0, 0, 0, 0, {});
    return p;
}

}  // namespace

TEST(ExpressedChromosomes, AreThoseThatDrawASegmentAtTheScale) {
    struct Case {
        const char* name;
        std::function<Plant()> plant;
        DrawScale scale;
        std::vector<int> expressed;
    };
    const Case cases[] = {
        {"a trunk too short to draw expresses nothing",
         [] {
             // The trunk would be 8 * 0.03 = 0.24 pixels, just under the 0.25 limit, so the walk
             // ends before it reaches child 1.
             Plant p = BarePlant();
             SetGene(p, 0, 0.03f, 0, 0, 0, 0, {1});
             return p;
         },
         kTrayScale,
         {}},
        {"a child whose segment is too short is silent, and so is all below it",
         [] {
             // The trunk is 7.2 pixels and chromosome 1 draws 3.6, but chromosome 2 gets 7.2 *
             // 0.03 = 0.216 and is dropped. Chromosome 3 would keep nearly all of its parent's
             // length, yet it hangs below a segment that isn't drawn.
             Plant p = BarePlant();
             SetGene(p, 0, 0.9f, 0, 0, 0, 0, {1, 2});
             SetGene(p, 1, 0.5f, 0, 0, 0, 0, {});
             SetGene(p, 2, 0.03f, 0, 0, 0, 0, {3});
             SetGene(p, 3, 0.99f, 0, 0, 0, 0, {});
             return p;
         },
         kTrayScale,
         {0, 1}},
        {"a chain ends where its segments get shorter than minLength",
         // Chromosome k draws 8 * 0.5^(k + 1) pixels: more than 0.25 up to k = 3.
         [] { return Chain(10, 0.5f); },
         kTrayScale,
         {0, 1, 2, 3}},
        {"a chain ends at the depth however long its segments",
         [] { return Chain(30, 0.99f); },
         kTrayScale,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"a shallower drawing expresses fewer",
         [] { return Chain(30, 0.99f); },
         DrawScale{8, 0.25f, 3},
         {0, 1, 2}},
        {"a chromosome reached twice is decided by its longer parent segment",
         // 5 hangs below 1 (short) and below 2 (long): only the long one draws it.
         [] {
             // Through 1 the lengths run 7.2, 0.36, 0.18, so 5 is too short there; through 2 they
             // run 7.2, 6.48, 3.24. The short way comes first in the child list, so a search that
             // settled 5 on its first visit would lose it.
             Plant p = BarePlant();
             SetGene(p, 0, 0.9f, 0, 0, 0, 0, {1, 2});
             SetGene(p, 1, 0.05f, 0, 0, 0, 0, {5});
             SetGene(p, 2, 0.9f, 0, 0, 0, 0, {5});
             SetGene(p, 5, 0.5f, 0, 0, 0, 0, {});
             return p;
         },
         kTrayScale,
         {0, 1, 2, 5}},
        {"child indices outside the genome are passed over",
         [] {
             // The good index 7 stands last, so the case also shows that a bad index is skipped
             // and doesn't end the list.
             Plant p = BarePlant();
             SetGene(p, 0, 0.9f, 0, 0, 0, 0, {-1, 64, 1000, 7});
             SetGene(p, 7, 0.9f, 0, 0, 0, 0, {});
             return p;
         },
         kTrayScale,
         {0, 7}},
        {"a lengthScale that is not a number ends its branch",
         [] {
             // The length below such a gene is not a number either, and every ordering comparison
             // with it is false. The limit has to be tested so that this counts as too short, or
             // the branch would go on to chromosome 2.
             Plant p = BarePlant();
             SetGene(p, 0, 0.9f, 0, 0, 0, 0, {1});
             SetGene(p, 1, std::nanf(""), 0, 0, 0, 0, {2});
             return p;
         },
         kTrayScale,
         {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChromosomeSet want;
        for (int i : c.expressed) want.set(i);
        EXPECT_EQ(Indices(ExpressedChromosomes(c.plant(), c.scale)), Indices(want));
    }
}

// Every plant segment the plain drawing makes comes from an expressed chromosome, and every
// expressed chromosome makes one: checked on random plants against the drawing itself.
TEST(ExpressedChromosomes, MatchTheChromosomesTheDrawingVisits) {
    // A fixed seed gives the same forty plants on each run, so the number printed with a failure
    // is enough to find its plant again.
    srand(77);
    for (int n = 0; n < 40; n++) {
        const Plant plant;
        ChromosomeSet drawn;
        // The index comes from the chromosome's address, which works because the walk hands over a
        // reference into plant's own array; a copy would give a meaningless difference. A
        // chromosome drawn many times just sets its bit again.
        auto visit = [&](float, float, const Segment&, const Plant::Chromosome& c) {
            drawn.set(&c - plant.chromosomes.data());
            return true;
        };
        // These must be the same three values as in kTrayScale, or the two sets would differ for a
        // reason that has nothing to do with the search.
        WalkPlantPlain(plant, kCellRootX, kCellRootY, kCellTrunkLength, kCellMinLength, kDrawDepth,
                       visit);
        EXPECT_EQ(Indices(ExpressedChromosomes(plant, kTrayScale)), Indices(drawn)) << n;
    }
}

// What a mutation may change: no chromosome with a long child list, and as the step-up rises
// only those drawing longer segments, down to the longest there is.
TEST(MutableChromosomes, LeaveOutLongListsAndShortSegmentsAsTheStepUpRises) {
    // Segments of 4, 2, 1 and 0.5 pixels; chromosome 4's 0.25 is not above the least.
    const Plant chain = Chain(4, 0.5f);
    // One child more than a mutable chromosome may have, all of them naming chromosome 1. The
    // chain below is still reached as before, so the two plants differ just in whether the trunk
    // may be changed.
    Plant longTrunk = chain;
    longTrunk.chromosomes[0].children.assign(kMostMutableChildren + 1, 1);
    struct Case {
        const char* name;
        const Plant& plant;
        int stepUp;
        const char* mutable_;
    } const cases[] = {
        {"every expressed one", chain, 0, "0 1 2 3 "},
        {"a pixel or longer", chain, 1, "0 1 2 "},
        {"four pixels or longer", chain, 2, "0 "},
        {"past the longest: the longest", chain, kGreatestStepUp, "0 "},
        {"the long list left out", longTrunk, 0, "1 2 3 "},
        {"the longest of the rest", longTrunk, 2, "1 "},
    };
    // For longTrunk at step-up 2 the 4 pixel trunk is barred by its list and nothing else is that
    // long. The choice then falls back to the longest segment left, the 2 pixels of chromosome 1,
    // so that the set isn't empty.
    for (const Case& c : cases) {
        EXPECT_EQ(Indices(MutableChromosomes(c.plant, kTrayScale, c.stepUp)), c.mutable_) << c.name;
    }
}

// Each kind is tried on each starting chromosome it applies to, with thirty seeds, and the result
// is held against the start: it must differ, stay in range and have moved by no more than one
// step.
TEST(ApplyMutation, EachKindChangesTheChromosomeAndKeepsItValid) {
    // Chromosomes at the edges of their ranges, and ordinary random ones.
    struct Start {
        const char* name;
        Plant::Chromosome c;
    };
    std::vector<Start> starts;
    // Starts from a blank chromosome and sets every field compared below, so these cases don't
    // depend on the random stream.
    auto make = [](float lengthScale, float angle, int colour, std::vector<int> children) {
        Plant::Chromosome c(Plant::Blank);
        c.lengthScale = lengthScale;
        c.angle = angle;
        c.red = c.green = c.blue = colour;
        c.children = children;
        return c;
    };
    // Edges matter because a step outwards that was merely clamped would end where it began, and
    // the check that something changed would fail. A step from an edge has to end up inside the
    // range.
    starts.push_back({"least lengthScale, least colours", make(0.25f, -48, -64, {})});
    starts.push_back({"greatest lengthScale, greatest colours",
                      make(kGreatestLengthScale, 48, 64, {63, 63, 63, 63, 63})});
    starts.push_back({"five children", make(0.6f, 0, 0, {0, 1, 2, 3, 4})});
    starts.push_back({"one child, naming chromosome 0", make(0.6f, 0, 0, {0})});
    srand(5);
    for (int i = 0; i < 20; i++) starts.push_back({"random", Plant::Chromosome()});

    for (int k = 0; k < kMutationKindCount; k++) {
        // The cast relies on the kinds being numbered from 0 without gaps up to
        // kMutationKindCount.
        const MutationKind kind = static_cast<MutationKind>(k);
        for (const Start& start : starts) {
            // Some pairs have no valid result, such as removing a child from an empty list or
            // adding one to a list of five.
            if (!MutationApplies(start.c, kind)) continue;
            for (unsigned seed = 1; seed <= 30; seed++) {
                SCOPED_TRACE(std::string(start.name) + ", kind " + std::to_string(k) + ", seed " +
                             std::to_string(seed));
                // Seeding again for each try makes it independent of those before it, so the kind
                // and seed in the trace are enough to repeat a failure.
                srand(seed);
                Plant::Chromosome c = start.c;
                ApplyMutation(&c, kind, kw_crt_source);
                // This also covers repointing in the list of five 63s: the new child must be a
                // different index from the one it replaces.
                EXPECT_FALSE(c == start.c) << "the change left the chromosome as it was";
                EXPECT_TRUE(Valid(c));
                // One field changes, and by a step, not a jump.
                EXPECT_LE(std::fabs(c.lengthScale - start.c.lengthScale), kGreatestLengthStep);
                EXPECT_LE(std::fabs(c.angle - start.c.angle), kGreatestAngleStep);
                // Each comparison counts as 0 or 1, so the sum is the number of channels that
                // moved.
                const int colours =
                    (c.red != start.c.red) + (c.green != start.c.green) + (c.blue != start.c.blue);
                EXPECT_LE(colours, 1);
                for (int colour :
                     {c.red - start.c.red, c.green - start.c.green, c.blue - start.c.blue})
                    EXPECT_LE(std::abs(colour), kGreatestColourStep);
                // Sizes are unsigned, so without the casts going from 5 children to 4 would wrap
                // to a huge number instead of giving -1.
                const long added = static_cast<long>(c.children.size()) -
                                   static_cast<long>(start.c.children.size());
                EXPECT_EQ(added, kind == MutationKind::AddChild      ? 1
                                 : kind == MutationKind::RemoveChild ? -1
                                                                     : 0);
            }
        }
    }
}

// A step-up draws the same numbers and raises the least step: at the greatest, the least of
// a draw is four fifths of the way to the greatest step.
TEST(ApplyMutation, AStepUpRaisesTheLeastStepAndDrawsTheSame) {
    // The script supplies the smallest size and an upward direction, so the change that comes out
    // is the least step itself at that step-up.
    struct Case {
        MutationKind kind;
        int stepUp;
        double change;
    } const cases[] = {
        {MutationKind::LengthScale, 0, kLeastLengthStep},
        {MutationKind::LengthScale, kGreatestStepUp, 0.042},
        {MutationKind::Angle, 0, kLeastAngleStep},
        {MutationKind::Angle, kGreatestStepUp, 5.0},
        {MutationKind::Colour, 0, kLeastColourStep},
        {MutationKind::Colour, kGreatestStepUp, 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " at step-up " +
                     std::to_string(c.stepUp));
        Plant::Chromosome start(Plant::Blank);
        // The middle of the range leaves room for the step: 0.5 + 0.042 is not cut short by the
        // upper limit.
        start.lengthScale = 0.5f;
        // The smallest size, then upwards; the colour's channel is red.
        ScriptedSource source({0, 1});
        Plant::Chromosome changed = start;
        ApplyMutation(&changed, c.kind, kw_source, c.stepUp);
        // One sum serves all three kinds, since the fields a kind leaves alone add 0. Green and
        // blue are left out, so a colour step on the wrong channel shows up as 0 and fails.
        const double by = changed.lengthScale - start.lengthScale + changed.angle - start.angle +
                          changed.red - start.red;
        EXPECT_NEAR(by, c.change, 1e-6);
        // Size and direction take two draws, and a colour needs a third for its channel. The
        // counts are the same at both step-ups, so raising the step-up doesn't shift the values
        // that later draws get.
        EXPECT_EQ(ScriptedSource::Drawn(), c.kind == MutationKind::Colour ? 3u : 2u);
    }
}

// Adding needs fewer than five children, while removing and repointing need at least one. The list
// of seven shows that the upper limit is a comparison and not a test for exactly five.
TEST(ApplyMutation, KindsThatCannotApplyAreNeverDrawn) {
    struct Case {
        std::vector<int> children;
        bool add, remove, repoint;
    } const cases[] = {
        {{}, true, false, false},
        {{3}, true, true, true},
        {{1, 2, 3, 4, 5}, false, true, true},
        // A hand-made file may hold more than a random chromosome has.
        {{1, 2, 3, 4, 5, 6, 7}, false, true, true},
    };
    for (const Case& c : cases) {
        Plant::Chromosome chromosome(Plant::Blank);
        chromosome.children = c.children;
        SCOPED_TRACE(c.children.size());
        EXPECT_EQ(MutationApplies(chromosome, MutationKind::AddChild), c.add);
        EXPECT_EQ(MutationApplies(chromosome, MutationKind::RemoveChild), c.remove);
        EXPECT_EQ(MutationApplies(chromosome, MutationKind::RepointChild), c.repoint);
        // Kinds that don't touch the child list apply whatever its length, so a chromosome has
        // some kind of change open to it even with no children.
        EXPECT_TRUE(MutationApplies(chromosome, MutationKind::Angle));
    }
}

// Values a hand-made file may hold come back within range once changed.
TEST(ApplyMutation, BringsOddValuesIntoRange) {
    // The loop below doesn't ask MutationApplies first, so this chromosome must suit every kind.
    // Two children leave room to add one and something to remove or repoint.
    Plant::Chromosome odd(Plant::Blank);
    odd.lengthScale = std::nanf("");
    odd.angle = 1e30f;
    odd.red = odd.green = odd.blue = 1000;
    odd.children = {-5, 200};
    for (int k = 0; k < kMutationKindCount; k++) {
        const MutationKind kind = static_cast<MutationKind>(k);
        srand(3);
        Plant::Chromosome c = odd;
        ApplyMutation(&c, kind, kw_crt_source);
        SCOPED_TRACE(k);
        EXPECT_FALSE(c == odd);
        if (kind == MutationKind::LengthScale) {
            // A value that is not a number gives no point to step from, so the result is exactly
            // the lower limit.
            EXPECT_EQ(c.lengthScale, kLeastLengthScale);
        } else if (kind == MutationKind::Angle) {
            // At 1e30 a float is far too coarse for a step of a few units to register, so adding
            // to the old angle would change nothing. The bound asks for a result within one step
            // of zero.
            EXPECT_LE(std::fabs(c.angle), kGreatestAngleStep);
        } else if (kind == MutationKind::Colour) {
            // One channel is brought down to the limit and the other two keep their 1000. Adding
            // all three makes the check hold whichever channel was drawn.
            EXPECT_EQ(c.red + c.green + c.blue, 1000 + 1000 + kGreatestColourChange);
        } else if (kind == MutationKind::RepointChild) {
            // Neither -5 nor 200 names a chromosome. Repointing replaces one of them with a real
            // index and leaves the other as it was, hence exactly one.
            int named = 0;
            for (int child : c.children) named += child >= 0 && child < kChromosomeCount;
            EXPECT_EQ(named, 1);
        }
    }
}

TEST(MutatePlant, AMutantOfStrengthSDiffersInOneToSChromosomesOneOfThemExpressed) {
    for (int strength : {1, 2, 5, 9}) {
        for (unsigned seed = 1; seed <= 60; seed++) {
            SCOPED_TRACE("strength " + std::to_string(strength) + ", seed " + std::to_string(seed));
            // The seed decides both the parent and its mutant, because the parent is drawn first
            // and the mutation goes on from there in the same stream.
            srand(seed);
            const Plant parent;
            const Plant mutant = MutatePlant(parent, strength, kTrayScale, kw_crt_source);
            const ChromosomeSet changed = ChangedChromosomes(parent, mutant);
            EXPECT_GE(changed.count(), 1u);
            // Strength is an upper limit on the chromosomes that differ, not an exact count, so
            // changes that meet on one chromosome are allowed.
            EXPECT_LE(changed.count(), static_cast<size_t>(strength));
            // Both plants are asked, since a change can itself decide what is drawn: a chromosome
            // silent in the parent may be reached in the mutant, or the other way round. Either
            // way the two pictures can differ.
            const ChromosomeSet seen =
                ExpressedChromosomes(parent, kTrayScale) | ExpressedChromosomes(mutant, kTrayScale);
            EXPECT_TRUE((changed & seen).any()) << "changed only " << Indices(changed);
            for (int i = 0; i < kChromosomeCount; i++) {
                // The unchanged chromosomes are equal to the parent's, so there is nothing new in
                // them to check.
                if (changed.test(i)) {
                    EXPECT_TRUE(Valid(mutant.chromosomes[i])) << i;
                }
            }
        }
    }
}

TEST(MutatePlant, StrengthOutsideOneToNineIsClamped) {
    struct Case {
        int asked;
        size_t most;
    } const cases[] = {{0, 1}, {-4, 1}, {40, kMaxStrength}};
    // Together with the lower bound of 1, the first two cases ask for exactly one changed
    // chromosome: 0 and -4 both act as strength 1. A strength of 40 is held to kMaxStrength.
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 20; seed++) {
            srand(seed);
            const Plant parent;
            const Plant mutant = MutatePlant(parent, c.asked, kTrayScale, kw_crt_source);
            const size_t changed = ChangedChromosomes(parent, mutant).count();
            EXPECT_GE(changed, 1u) << c.asked;
            EXPECT_LE(changed, c.most) << c.asked;
        }
    }
}

// Only the source it is given: the program's own stream is left alone, and the same values
// give the same mutant.
TEST(MutatePlant, DrawsOnlyFromTheSourceItIsGiven) {
    // The parent is made before the scripted source is set up, so that its own random values are
    // not among the draws counted at the end.
    srand(8);
    const Plant parent;
    // Stands in for the program's stream while it lives. MutatePlant is handed kw_crt_source
    // instead, so a single draw through kw_source would raise the count above 0.
    ScriptedSource program({1, 2, 3});
    srand(21);
    const Plant first = MutatePlant(parent, 4, kTrayScale, kw_crt_source);
    // Back to the same seed, so the second call gets the same values as the first; any other input
    // to the choice would make the two mutants differ.
    srand(21);
    const Plant second = MutatePlant(parent, 4, kTrayScale, kw_crt_source);
    EXPECT_EQ(ScriptedSource::Drawn(), 0u);
    EXPECT_TRUE(first == second);
}

// A plant that expresses nothing still gets a mutant: its trunk is changed.
TEST(MutatePlant, APlantThatDrawsNothingHasItsTrunkChanged) {
    Plant parent = BarePlant();
    // The trunk is now 8 * 0.01 = 0.08 pixels, below the 0.25 limit, so the set of expressed
    // chromosomes to choose from is empty.
    parent.chromosomes[0].lengthScale = 0.01f;
    srand(4);
    const Plant mutant = MutatePlant(parent, 3, kTrayScale, kw_crt_source);
    const ChromosomeSet changed = ChangedChromosomes(parent, mutant);
    EXPECT_TRUE(changed.test(0)) << Indices(changed);
    // Strength 3 still changes a single chromosome: with nothing expressed, the trunk is the one
    // place where a change could show, and silent chromosomes are left alone.
    EXPECT_EQ(changed.count(), 1u);
}
