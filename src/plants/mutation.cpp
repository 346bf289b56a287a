// Mutants of one plant: which chromosomes it expresses, and small changes to them.
#include "plants/mutation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A value from 0 to n - 1, evenly from the source's 0 to 32767.
int Below(RandomSource source, int n) {
    return static_cast<int>((static_cast<long>(source()) * n) >> 15);
}

// A size between least and greatest, then a direction: down on an even value, up on an odd.
double Step(RandomSource source, double least, double greatest) {
    const double size = least + (greatest - least) * (source() / 32768.0);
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

}  // namespace

ChromosomeSet ExpressedChromosomes(const Plant& plant, const DrawScale& scale) {
    ChromosomeSet expressed;
    const int count = static_cast<int>(plant.chromosomes.size());
    if (count == 0) return expressed;
    // The longest parent segment each chromosome grows from at this level: a longer one
    // draws whatever a shorter one draws, so it alone decides.
    std::vector<float> incoming(count, 0.0f), next(count, 0.0f);
    std::vector<bool> reached(count, false), nextReached(count, false);
    incoming[0] = scale.trunkLength;
    reached[0] = true;
    for (int left = scale.depth; left > 0; left--) {
        std::fill(nextReached.begin(), nextReached.end(), false);
        bool any = false;
        for (int i = 0; i < count; i++) {
            if (!reached[i]) continue;
            const Plant::Chromosome& c = plant.chromosomes[i];
            // As GrowSegment forms it: in double, kept as float.
            const double p = static_cast<double>(incoming[i]) * c.lengthScale;
            if (!(p > scale.minLength)) continue;
            if (i < kChromosomeCount) expressed.set(i);
            const float length = static_cast<float>(p);
            for (int k : c.children) {
                if (k < 0 || k >= count) continue;
                if (!nextReached[k] || length > next[k]) next[k] = length;
                nextReached[k] = true;
                any = true;
            }
        }
        if (!any) break;
        incoming.swap(next);
        reached.swap(nextReached);
    }
    return expressed;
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

void ApplyMutation(Plant::Chromosome* c, MutationKind kind, RandomSource source) {
    switch (kind) {
        case MutationKind::LengthScale:
            c->lengthScale =
                MoveWithin(c->lengthScale, Step(source, kLeastLengthStep, kGreatestLengthStep),
                           kLeastLengthScale, kGreatestLengthScale);
            break;
        case MutationKind::Angle:
            c->angle = TurnAngle(c->angle, Step(source, kLeastAngleStep, kGreatestAngleStep));
            break;
        case MutationKind::Colour: {
            int* channel[] = {&c->red, &c->green, &c->blue};
            int* which = channel[Below(source, 3)];
            const int step =
                static_cast<int>(Step(source, kLeastColourStep, kGreatestColourStep + 1));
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

void MutateOnce(Plant* plant, const DrawScale& scale, RandomSource source) {
    const ChromosomeSet expressed = ExpressedChromosomes(*plant, scale);
    int index = 0;
    if (expressed.any()) {
        int pick = Below(source, static_cast<int>(expressed.count()));
        for (index = 0; index < kChromosomeCount; index++)
            if (expressed.test(index) && pick-- == 0) break;
    }
    Plant::Chromosome& c = plant->chromosomes[index];
    MutationKind kinds[kMutationKindCount];
    int applicable = 0;
    for (int k = 0; k < kMutationKindCount; k++)
        if (MutationApplies(c, static_cast<MutationKind>(k)))
            kinds[applicable++] = static_cast<MutationKind>(k);
    ApplyMutation(&c, kinds[Below(source, applicable)], source);
}

Plant MutatePlant(const Plant& parent, int strength, const DrawScale& scale, RandomSource source) {
    strength = std::clamp(strength, kMinStrength, kMaxStrength);
    if (parent.chromosomes.size() != kChromosomeCount) return parent;
    const ChromosomeSet parentExpressed = ExpressedChromosomes(parent, scale);
    for (int attempt = 0; attempt < kMutantAttempts; attempt++) {
        Plant mutant = parent;
        for (int m = 0; m < strength; m++) MutateOnce(&mutant, scale, source);
        const ChromosomeSet seen = parentExpressed | ExpressedChromosomes(mutant, scale);
        if ((ChangedChromosomes(parent, mutant) & seen).any()) return mutant;
    }
    // One change always leaves its chromosome different, and that one was expressed.
    Plant mutant = parent;
    MutateOnce(&mutant, scale, source);
    return mutant;
}
