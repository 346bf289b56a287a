// Bounds on where a chromosome's subtree can draw, per chromosome and remaining depth.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "plant.h"

// Deeper drawings take the plain recursion; the tables stay small.
constexpr int kMaxBoundedDepth = 64;

enum class Reach : unsigned char { kNothing, kBounded, kUnbounded };

// Corners of an octagon with sides facing every eighth of a turn; kept as corners because
// turning and scaling an octagon's corners bounds the turned octagon.
constexpr int kOctagonCorners = 8;

// Bounds in the frame of the segment the subtree grows from: that segment's direction
// points up (towards -y) and its length is 1. Every point the subtree draws lies both in
// the convex hull of the corners and in the disc around discCentre, up to the plant's
// rounding margin. The octagon fits a subtree that keeps one direction; the disc does not
// grow when turned, so it stays tight where octagons of turned octagons would not.
struct ReachBox {
    double cornerX[kOctagonCorners], cornerY[kOctagonCorners];
    double discX, discY;
    double radius;
    // A bound on the distance of any point of the subtree from its start, for the margin.
    double extent;
    Reach reach;
};

// The largest x, x + y, y, y - x, -x, -x - y, -y and x - y over a set of points, in that
// order: the sides of its octagon, facing 0, 45, ..., 315 degrees.
struct OctagonSides {
    double side[kOctagonCorners];
};

// Sides of no point, which any point widens.
OctagonSides EmptySides();

inline void Include(double x, double y, OctagonSides* sides) {
    const double along[kOctagonCorners] = {x, x + y, y, y - x, -x, -x - y, -y, x - y};
    for (int i = 0; i < kOctagonCorners; i++) sides->side[i] = std::max(sides->side[i], along[i]);
}
// Corner i joins side i and side i + 1; it bounds every direction between the two, whether
// or not both sides touch the set.
void SetCorners(const OctagonSides& sides, ReachBox* box);

struct PlantReach {
    int count = 0;
    int depth = 0;
    // Entry d * count + c: chromosome c with d levels left to draw.
    std::vector<ReachBox> boxes;
    // Per chromosome, the children worth drawing from the last to the first: indices in
    // range, each only at its last occurrence (an earlier copy draws the same pixels).
    std::vector<int> order;
    std::vector<int> orderStart;
    // Working storage of the length bounds, kept to reuse its memory.
    std::vector<double> longest;
    // Rounding margin per unit of extent times length, and per unit of start coordinate.
    double lengthMargin = 0;
    double coordinateMargin = 0;

    const ReachBox& At(int chromosome, int levels) const {
        return boxes[static_cast<size_t>(levels) * count + chromosome];
    }
};

// Fills the tables of plant for drawings of up to `depth` levels (at most kMaxBoundedDepth)
// with a trunk of `length` and the given minLength; other drawings need tables of their own.
void ComputePlantReach(const Plant& plant, int depth, double length, float minLength,
                       PlantReach* reach);
