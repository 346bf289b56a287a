// Bounds on where a chromosome's subtree can draw, per chromosome and remaining depth.
#pragma once

#include <cstddef>
#include <vector>

#include "plants/plant.h"

// Deeper drawings take the plain recursion; the tables stay small.
constexpr int kMaxBoundedDepth = 64;

enum class Reach : unsigned char { kNothing, kBounded, kUnbounded };

// Corners of a polygon with sides facing every sixteenth of a turn: turned by any angle and
// boxed again, it grows far less than a box would, and subtrees turn at every level.
constexpr int kReachCorners = 16;

// Bounds in the frame of the segment the subtree grows from: that segment's direction
// points up (towards -y) and its length is 1. Every point the subtree draws lies both in
// the convex hull of the corners and in the disc around discCentre, up to the plant's
// rounding margin. The polygon fits a subtree that keeps one direction; the disc does not
// grow when turned, so it stays tight where polygons of turned polygons would not.
struct ReachBox {
    double cornerX[kReachCorners], cornerY[kReachCorners];
    double discX, discY;
    double radius;
    // A bound on the distance of any point of the subtree from its start, for the margin.
    double extent;
    Reach reach;
};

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
