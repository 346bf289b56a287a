// The plain recursion: every segment a plant draws, in drawing order, handed to a visitor.
#pragma once

#include "plants/plant.h"
#include "plants/segment.h"

// Grows chromosome c from (x, y) as Plant::Chromosome::Draw does and calls
// visit(x, y, segment, chromosome) for each segment it draws, the segment before its children and
// the children in their listed order. visit returns false to stop the whole walk; the walk returns
// false when it was stopped.
template <typename Visit>
bool WalkPlain(const Plant& plant, const Plant::Chromosome& c, float x, float y, float length,
               float angle, int red, int green, int blue, float minLength, int depth,
               Visit& visit) {
    Segment s;
    if (!GrowSegment(c, x, y, length, angle, red, green, blue, minLength, depth, &s)) return true;
    if (!visit(x, y, s, c)) return false;
    const int count = static_cast<int>(plant.chromosomes.size());
    for (int k : c.children) {
        // A damaged tray file may name chromosomes the plant does not have.
        if (k < 0 || k >= count) continue;
        if (!WalkPlain(plant, plant.chromosomes[k], s.endX, s.endY, s.length, s.angle, s.red,
                       s.green, s.blue, minLength, depth - 1, visit))
            return false;
    }
    return true;
}

// The walk of a whole plant from chromosome 0, its root at (x, y).
template <typename Visit>
bool WalkPlantPlain(const Plant& plant, int x, int y, int length, float minLength, int depth,
                    Visit& visit) {
    if (plant.chromosomes.empty()) return true;
    return WalkPlain(plant, plant.chromosomes[0], static_cast<float>(x), static_cast<float>(y),
                     static_cast<float>(length), 0.0f, kRootRed, kRootGreen, kRootBlue, minLength,
                     depth, visit);
}

// The visitor of the reference drawing: one line of the library per segment, each of its
// pixels grown to a square of lineWidth, (lineWidth - 1) / 2 pixels up and left of it.
struct LineVisit {
    BITMAP* bitmap;
    int lineWidth = 1;
    bool operator()(float x, float y, const Segment& s, const Plant::Chromosome&) const;
};
