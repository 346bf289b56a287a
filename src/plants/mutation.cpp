// Mutants of one plant: which chromosomes it expresses, and small changes to them.
#include "plants/mutation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A value from 0 to n - 1, evenly from the source's 0 to 32767.
int Below(RandomSource source, int n) {
    return static_cast<int>((static_cast<long>(source()) * n) >> 15);
}

// A size between least and greatest, raised towards the greatest by the step-up, then a
// direction: down on an even value, up on an odd. The draws are the same at every step-up.
double Step(RandomSource source, double least, double greatest, int stepUp) {
    const double floor = least + (greatest - least) * stepUp / (kGreatestStepUp + 1);
    const double size = floor + (greatest - floor) * (source() / 32768.0);
    return (source() & 1) ? size : -size;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Moves value by step within [least, greatest]; a step that the range would swallow goes the
// other way, so the value always changes. A value outside the range is brought into it.
float MoveWithin(float value, double step, float least, float greatest) {
    if (!(value >= least && value <= greatest))
        return std::isnan(value) ? least : std::clamp(value, least, greatest);
    float moved = static_cast<float>(std::clamp(value + step, double{least}, double{greatest}));
    if (SameBits(moved, value))
        moved = static_cast<float>(std::clamp(value - step, double{least}, double{greatest}));
    return moved;
}

int MoveColour(int value, int step) {
    if (value < -kGreatestColourChange || value > kGreatestColourChange)
        return std::clamp(value, -kGreatestColourChange, kGreatestColourChange);
    int moved = std::clamp(value + step, -kGreatestColourChange, kGreatestColourChange);
    if (moved == value)
        moved = std::clamp(value - step, -kGreatestColourChange, kGreatestColourChange);
    return moved;
}

// An angle has no range of its own; one so large (or not a number) that a step leaves it as
// it was is set to the step.
float TurnAngle(float value, double step) {
    const float turned = static_cast<float>(value + step);
    return std::isfinite(turned) && !SameBits(turned, value) ? turned : static_cast<float>(step);
}

ChromosomeSet ChildSet(const Plant::Chromosome& c, int count) {
    ChromosomeSet set;
    for (int k : c.children)
        if (k >= 0 && k < count) set.set(k);
    return set;
}

int CountOf(const Plant& plant) {
    return std::min(static_cast<int>(plant.chromosomes.size()), kChromosomeCount);
}

// The longest segment each chromosome draws at the scale, 0 for those it never draws.
using Longest = std::array<float, kChromosomeCount>;

// With longest given, each chromosome's longest segment goes there.
ChromosomeSet Expressed(const Plant& plant, const ChildSets& sets, const DrawScale& scale,
                        Longest* longest = nullptr) {
    ChromosomeSet expressed;
    if (longest) longest->fill(0.0f);
    const int count = CountOf(plant);
    if (count == 0) return expressed;
    // The longest parent segment each chromosome grows from at this level: a longer one
    // draws whatever a shorter one draws, so it alone decides.
    std::array<float, kChromosomeCount> incoming{}, next{};
    ChromosomeSet reached, nextReached;
    incoming[0] = scale.trunkLength;
    reached.set(0);
    for (int left = scale.depth; left > 0 && reached.any(); left--) {
        nextReached.reset();
        for (int i = 0; i < count; i++) {
            if (!reached.test(i)) continue;
            // As GrowSegment forms it: in double, kept as float.
            const double p = static_cast<double>(incoming[i]) * plant.chromosomes[i].lengthScale;
            if (!(p > scale.minLength)) continue;
            expressed.set(i);
            const float length = static_cast<float>(p);
            if (longest) (*longest)[i] = std::max((*longest)[i], length);
            for (int k = 0; k < count; k++) {
                if (!sets[i].test(k)) continue;
                if (!nextReached.test(k) || length > next[k]) next[k] = length;
                nextReached.set(k);
            }
        }
        incoming.swap(next);
        reached = nextReached;
    }
    return expressed;
}

ChromosomeSet Mutable(const Plant& plant, const ChildSets& sets, const DrawScale& scale,
                      int stepUp) {
    Longest longest;
    ChromosomeSet mutable_ = Expressed(plant, sets, scale, &longest);
    float greatest = 0.0f;
    for (int i = 0; i < kChromosomeCount; i++) {
        if (mutable_.test(i) && plant.chromosomes[i].children.size() > kMostMutableChildren)
            mutable_.reset(i);
        if (mutable_.test(i)) greatest = std::max(greatest, longest[i]);
    }
    // Stepping up keeps to chromosomes that draw longer segments, whose changes move more
    // pixels: each step-up a factor of kStepUpLengthFactor, never past the longest there is.
    const float least = std::min(
        greatest,
        static_cast<float>(scale.minLength *
                           std::pow(kStepUpLengthFactor, std::clamp(stepUp, 0, kGreatestStepUp))));
    for (int i = 0; i < kChromosomeCount; i++)
        if (mutable_.test(i) && longest[i] < least) mutable_.reset(i);
    return mutable_;
}

// One mutation, keeping the plant's child sets up to date; returns the chromosome changed.
int MutateWith(Plant* plant, ChildSets* sets, const DrawScale& scale, RandomSource source,
               int stepUp) {
    const ChromosomeSet choices = Mutable(*plant, *sets, scale, stepUp);
    int index = 0;
    if (choices.any()) {
        int pick = Below(source, static_cast<int>(choices.count()));
        for (index = 0; index < kChromosomeCount; index++)
            if (choices.test(index) && pick-- == 0) break;
    }
    Plant::Chromosome& c = plant->chromosomes[index];
    MutationKind kinds[kMutationKindCount];
    int applicable = 0;
    for (int k = 0; k < kMutationKindCount; k++)
        if (MutationApplies(c, static_cast<MutationKind>(k)))
            kinds[applicable++] = static_cast<MutationKind>(k);
    ApplyMutation(&c, kinds[Below(source, applicable)], source, stepUp);
    (*sets)[index] = ChildSet(c, CountOf(*plant));
    return index;
}

}  // namespace

ChildSets ChildSetsOf(const Plant& plant) {
    ChildSets sets;
    const int count = CountOf(plant);
    for (int i = 0; i < count; i++) sets[i] = ChildSet(plant.chromosomes[i], count);
    return sets;
}

ChromosomeSet ExpressedChromosomes(const Plant& plant, const DrawScale& scale) {
    return Expressed(plant, ChildSetsOf(plant), scale);
}

ChromosomeSet MutableChromosomes(const Plant& plant, const DrawScale& scale, int stepUp) {
    return Mutable(plant, ChildSetsOf(plant), scale, stepUp);
}

ChromosomeSet ChangedChromosomes(const Plant& a, const Plant& b) {
    ChromosomeSet changed;
    const size_t count = std::min(a.chromosomes.size(), b.chromosomes.size());
    for (size_t i = 0; i < count && i < kChromosomeCount; i++)
        if (!(a.chromosomes[i] == b.chromosomes[i])) changed.set(i);
    return changed;
}

bool MutationApplies(const Plant::Chromosome& c, MutationKind kind) {
    switch (kind) {
        case MutationKind::AddChild: return c.children.size() < kMaxRandomChildren;
        case MutationKind::RemoveChild:
        case MutationKind::RepointChild: return !c.children.empty();
        default: return true;
    }
}

void ApplyMutation(Plant::Chromosome* c, MutationKind kind, RandomSource source, int stepUp) {
    stepUp = std::clamp(stepUp, 0, kGreatestStepUp);
    switch (kind) {
        case MutationKind::LengthScale:
            c->lengthScale = MoveWithin(c->lengthScale,
                                        Step(source, kLeastLengthStep, kGreatestLengthStep, stepUp),
                                        kLeastLengthScale, kGreatestLengthScale);
            break;
        case MutationKind::Angle:
            c->angle =
                TurnAngle(c->angle, Step(source, kLeastAngleStep, kGreatestAngleStep, stepUp));
            break;
        case MutationKind::Colour: {
            int* channel[] = {&c->red, &c->green, &c->blue};
            int* which = channel[Below(source, 3)];
            const int step =
                static_cast<int>(Step(source, kLeastColourStep, kGreatestColourStep + 1, stepUp));
            *which = MoveColour(*which, step);
            break;
        }
        case MutationKind::AddChild: c->children.push_back(Below(source, kChromosomeCount)); break;
        case MutationKind::RemoveChild: {
            const int at = Below(source, static_cast<int>(c->children.size()));
            c->children.erase(c->children.begin() + at);
            break;
        }
        case MutationKind::RepointChild: {
            int& child = c->children[Below(source, static_cast<int>(c->children.size()))];
            // One of the 63 other chromosomes: never the one it named.
            int other = Below(source, kChromosomeCount - 1);
            if (child >= 0 && child < kChromosomeCount && other >= child) other++;
            child = other;
            break;
        }
    }
}

int MutateOnce(Plant* plant, const DrawScale& scale, RandomSource source, int stepUp) {
    ChildSets sets = ChildSetsOf(*plant);
    return MutateWith(plant, &sets, scale, source, stepUp);
}

Plant MutatePlant(const Plant& parent, int strength, const DrawScale& scale, RandomSource source,
                  int stepUp, ChromosomeSet* changed, const ChildSets* knownSets) {
    strength = std::clamp(strength, kMinStrength, kMaxStrength);
    ChromosomeSet own;
    if (!changed) changed = &own;
    changed->reset();
    if (parent.chromosomes.size() != kChromosomeCount) return parent;
    const ChildSets parentSets = knownSets ? *knownSets : ChildSetsOf(parent);
    const ChromosomeSet parentExpressed = Expressed(parent, parentSets, scale);
    // Only the chromosomes a mutation touched can differ: the rest, long lists among them,
    // are never compared.
    auto differing = [&](const Plant& mutant, const ChromosomeSet& touched) {
        ChromosomeSet differ;
        for (int i = 0; i < kChromosomeCount; i++)
            if (touched.test(i) && !(mutant.chromosomes[i] == parent.chromosomes[i])) differ.set(i);
        return differ;
    };
    for (int attempt = 0; attempt < kMutantAttempts; attempt++) {
        Plant mutant = parent;
        ChildSets sets = parentSets;
        ChromosomeSet touched;
        for (int m = 0; m < strength; m++)
            touched.set(MutateWith(&mutant, &sets, scale, source, stepUp));
        const ChromosomeSet seen = parentExpressed | Expressed(mutant, sets, scale);
        *changed = differing(mutant, touched);
        if ((*changed & seen).any()) return mutant;
    }
    // One change always leaves its chromosome different, and that one was expressed.
    Plant mutant = parent;
    ChildSets sets = parentSets;
    changed->reset();
    changed->set(MutateWith(&mutant, &sets, scale, source, stepUp));
    return mutant;
}
