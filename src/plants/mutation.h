// Mutation: mutants of one plant, each a few small changes to the chromosomes it expresses.
#pragma once

#include <array>
#include <bitset>

#include "plants/plant.h"
#include "plants/random_source.h"

// How many changes a mutant carries: chosen by the user from 1 to 9.
constexpr int kMinStrength = 1;
constexpr int kMaxStrength = 9;
constexpr int kDefaultStrength = 2;

// The ranges a change keeps its value in: those of a random chromosome.
constexpr float kLeastLengthScale = 0.25f;
// The largest float below 1, as kw_rand() * 0.75 + 0.25 can reach.
constexpr float kGreatestLengthScale = 0.99999994f;
constexpr int kGreatestColourChange = 64;

// The size of one step, drawn evenly between the least and the greatest, up or down. A
// lengthScale is used again at every level its chromosome recurs, so its step is small.
constexpr float kLeastLengthStep = 0.01f;
constexpr float kGreatestLengthStep = 0.05f;
// In angle units, 256 to a turn: 1.4 to 8.4 degrees.
constexpr float kLeastAngleStep = 1.0f;
constexpr float kGreatestAngleStep = 6.0f;
constexpr int kLeastColourStep = 4;
constexpr int kGreatestColourStep = 16;

// A mutant of strength S whose changes undid one another is made again this many times.
constexpr int kMutantAttempts = 8;

// A chromosome listing more children than this is never changed: each mutant that changed it
// would carry, and the history store, a copy of its whole list, where a breeding stores a
// few bytes a child. Random and bred chromosomes list at most kMaxRandomChildren.
constexpr size_t kMostMutableChildren = 64;

// A mutant made again because it drew too little of its own takes bigger steps: at step-up u
// (0 to kGreatestStepUp) each size is drawn from the upper (kGreatestStepUp + 1 - u) /
// (kGreatestStepUp + 1) of its range, so even the greatest step-up leaves sizes to choose,
// and only chromosomes drawing a segment at least kStepUpLengthFactor^u times the scale's
// minLength are chosen (those drawing the longest when none does).
constexpr int kGreatestStepUp = 4;
constexpr double kStepUpLengthFactor = 4.0;

enum class MutationKind {
    LengthScale,
    Angle,
    Colour,
    AddChild,
    RemoveChild,
    RepointChild,
};
constexpr int kMutationKindCount = 6;

using ChromosomeSet = std::bitset<kChromosomeCount>;

// Which chromosomes each chromosome names among its children. Expression depends on which,
// not on how often or in what order, so a list of millions is read once, not at every level,
// and a parent's once for all its mutants.
using ChildSets = std::array<ChromosomeSet, kChromosomeCount>;
ChildSets ChildSetsOf(const Plant& plant);

// How the plant is drawn where its expression matters: its trunk, thinnest branch and depth.
struct DrawScale {
    float trunkLength;
    float minLength;
    int depth;
};

// The chromosomes that draw at least one segment at this scale: reached from chromosome 0
// within the depth, through segments all longer than minLength. A chromosome whose changes
// draw nothing different is silent, and a change to it is no step a user can see.
ChromosomeSet ExpressedChromosomes(const Plant& plant, const DrawScale& scale);

// The chromosomes in which two plants of 64 chromosomes differ.
ChromosomeSet ChangedChromosomes(const Plant& a, const Plant& b);

// Whether a change of this kind can be made to c: a child is added only below
// kMaxRandomChildren, removed or pointed elsewhere only when there is one.
bool MutationApplies(const Plant::Chromosome& c, MutationKind kind);

// Makes one change of the kind to c, its sizes drawn from source at the step-up (clamped to 0
// to kGreatestStepUp); c always ends different from what it was, with the changed value
// within its range. The kind must apply.
void ApplyMutation(Plant::Chromosome* c, MutationKind kind, RandomSource source, int stepUp = 0);

// The chromosomes a mutation at the step-up may change: those expressed at the scale whose
// child lists are no longer than kMostMutableChildren, drawing segments long enough for the
// step-up. With none, a mutation changes the trunk.
ChromosomeSet MutableChromosomes(const Plant& plant, const DrawScale& scale, int stepUp = 0);

// One mutation of plant: a chromosome drawn among its mutable ones, then a kind drawn among
// those that apply to it, then its sizes; returns the chromosome changed.
int MutateOnce(Plant* plant, const DrawScale& scale, RandomSource source, int stepUp = 0);

// A mutant of parent carrying `strength` mutations (clamped to 1 to 9), one after another, so
// it differs from parent in 1 to `strength` chromosomes, at least one of them expressed by
// parent or by the mutant. Changes that undid one another are made again, up to
// kMutantAttempts times; after that the mutant carries one mutation. With changed given,
// *changed is ChangedChromosomes(parent, mutant), found without comparing the chromosomes
// no mutation touched; parentSets, when given, are ChildSetsOf(parent).
Plant MutatePlant(const Plant& parent, int strength, const DrawScale& scale, RandomSource source,
                  int stepUp = 0, ChromosomeSet* changed = nullptr,
                  const ChildSets* parentSets = nullptr);
