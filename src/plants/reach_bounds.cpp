// Reach tables: a subtree's polygon and disc are made of its children's, turned into its frame.
#include "plants/reach_bounds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "plants/fast_path_margins.h"

// Beyond this many radians of turn the rounding of accumulated angles is no longer small,
// and bounds fall back to rotation-free discs around the start point.
constexpr double kMaxTrackedTurn = 1e4;

namespace {

// The sides of a polygon of kReachCorners sides around a set of points: the largest
// projection of any point on each side's outward direction.
struct Sides {
    double side[kReachCorners];
};

constexpr int kHalfCorners = kReachCorners / 2;

struct Directions {
    double cosine[kReachCorners], sine[kReachCorners];
    double step;
};

Directions MakeDirections() {
    Directions d;
    // The second half faces exactly away from the first, so one projection serves both.
    for (int i = 0; i < kHalfCorners; i++) {
        d.cosine[i] = std::cos(2 * M_PI * i / kReachCorners);
        d.sine[i] = std::sin(2 * M_PI * i / kReachCorners);
        d.cosine[i + kHalfCorners] = -d.cosine[i];
        d.sine[i + kHalfCorners] = -d.sine[i];
    }
    d.step = std::sin(2 * M_PI / kReachCorners);
    return d;
}

const Directions kDirections = MakeDirections();

// Sides of no point, which any point widens.
Sides NoSides() {
    Sides sides;
    for (double& side : sides.side) side = -HUGE_VAL;
    return sides;
}

void Include(double x, double y, Sides* sides) {
    for (int i = 0; i < kHalfCorners; i++) {
        const double along = kDirections.cosine[i] * x + kDirections.sine[i] * y;
        sides->side[i] = std::max(sides->side[i], along);
        sides->side[i + kHalfCorners] = std::max(sides->side[i + kHalfCorners], -along);
    }
}

// Corner i joins side i and side i + 1; it bounds every direction between the two, whether
// or not both sides touch the set.
void SetCorners(const Sides& sides, ReachBox* box) {
    const Directions& d = kDirections;
    for (int i = 0; i < kReachCorners; i++) {
        const int j = (i + 1) % kReachCorners;
        const double a = sides.side[i], b = sides.side[j];
        box->cornerX[i] = (a * d.sine[j] - b * d.sine[i]) / d.step;
        box->cornerY[i] = (b * d.cosine[i] - a * d.cosine[j]) / d.step;
    }
}

// Length bounds are never negative, so this one marks what no drawing reaches.
constexpr double kUnreached = -1;

// A child's polygon turned by a chromosome's angle, scaled by its lengthScale and moved to its
// tip. Along side direction n of the parent's frame the child's polygon is seen along w, n
// taken into the child's frame (reversed for a negative scale), and the corner that bounds
// the polygon along w is the one of the span w falls in: points p below side j and side j + 1
// keep p . w <= corner_j . w for every w between them. The spans on either side are taken as
// well, in case rounding put w just across a span's edge.
struct TurnedChild {
    double size;
    double tipAlong[kReachCorners];
    double wx[kReachCorners], wy[kReachCorners];
    // The corners of the span of each w and of the spans on either side.
    int corners[kReachCorners][3];
};

TurnedChild TurnChild(double scale, double sine, double cosine, double endX, double endY) {
    const Directions& d = kDirections;
    TurnedChild t;
    t.size = std::fabs(scale);
    const double flip = scale < 0 ? -1 : 1;
    for (int i = 0; i < kReachCorners; i++) {
        t.tipAlong[i] = d.cosine[i] * endX + d.sine[i] * endY;
        t.wx[i] = flip * (cosine * d.cosine[i] + sine * d.sine[i]);
        t.wy[i] = flip * (cosine * d.sine[i] - sine * d.cosine[i]);
    }
    const double step = 2 * M_PI / kReachCorners;
    const int first = static_cast<int>(std::floor(std::atan2(t.wy[0], t.wx[0]) / step));
    for (int i = 0; i < kReachCorners; i++)
        for (int k = 0; k < 3; k++)
            t.corners[i][k] = ((first + i + k - 1) % kReachCorners + kReachCorners) % kReachCorners;
    return t;
}

void IncludeTurned(const ReachBox& child, const TurnedChild& t, Sides* sides) {
    for (int i = 0; i < kReachCorners; i++) {
        double along = -HUGE_VAL;
        for (int j : t.corners[i])
            along = std::max(along, child.cornerX[j] * t.wx[i] + child.cornerY[j] * t.wy[i]);
        sides->side[i] = std::max(sides->side[i], t.tipAlong[i] + t.size * along);
    }
}

bool Drawable(const Plant::Chromosome& c) {
    // A non-finite length factor or turn never yields an end point in range.
    return std::isfinite(c.lengthScale) && std::isfinite(c.angle);
}

// Per chromosome and levels left, a bound on the length of the segment it grows from, or
// kUnreached where no drawing reaches it: subtrees below minLength are never grown, nor
// bounded. Below a negative minLength even segments of length 0 are drawn.
void FindLongest(const Plant& plant, const PlantReach& reach, double length, float minLength,
                 std::vector<double>* longest) {
    const int count = reach.count;
    longest->assign(static_cast<size_t>(reach.depth + 1) * count, kUnreached);
    if (count == 0 || reach.depth == 0) return;
    (*longest)[static_cast<size_t>(reach.depth) * count] = std::fabs(length);
    // Each level rounds the length to float; the slack keeps the bound above it.
    for (int levels = reach.depth; levels > 1; levels--) {
        for (int c = 0; c < count; c++) {
            const double from = (*longest)[static_cast<size_t>(levels) * count + c];
            // A segment longer than the largest float never draws nor grows: capped there,
            // the bound stays finite, and a factor of 0 below it still gives 0.
            const double grown =
                std::min(from * std::fabs(plant.chromosomes[c].lengthScale) * kLengthBoundSlack,
                         double{FLT_MAX});
            if (from == kUnreached || grown <= minLength) continue;
            for (int i = reach.orderStart[c]; i < reach.orderStart[c + 1]; i++) {
                double& child =
                    (*longest)[static_cast<size_t>(levels - 1) * count + reach.order[i]];
                child = std::max(child, grown);
            }
        }
    }
}

}  // namespace

void ComputePlantReach(const Plant& plant, int depth, double length, float minLength,
                       PlantReach* reach) {
    const int count = static_cast<int>(plant.chromosomes.size());
    depth = std::clamp(depth, 0, kMaxBoundedDepth);
    reach->count = count;
    reach->depth = depth;

    reach->order.clear();
    reach->orderStart.assign(count + 1, 0);
    std::vector<bool> seen(count);
    double largestTurn = 0;
    for (int c = 0; c < count; c++) {
        const Plant::Chromosome& chromosome = plant.chromosomes[c];
        reach->orderStart[c] = static_cast<int>(reach->order.size());
        std::fill(seen.begin(), seen.end(), false);
        for (auto k = chromosome.children.rbegin(); k != chromosome.children.rend(); ++k) {
            if (*k < 0 || *k >= count || seen[*k]) continue;
            seen[*k] = true;
            if (Drawable(plant.chromosomes[*k])) reach->order.push_back(*k);
        }
        if (Drawable(chromosome))
            largestTurn = std::max(largestTurn, std::fabs(static_cast<double>(chromosome.angle)));
    }
    reach->orderStart[count] = static_cast<int>(reach->order.size());

    const double radiansPerUnit = kRadiansPerAngleUnit;
    const double turn = largestTurn * depth * radiansPerUnit;
    const bool rotated = turn <= kMaxTrackedTurn;
    // Each level rounds the angle, the radians, sine and cosine, the length and the end point;
    // the bounds take four times the sum of those errors over all levels.
    const double ulp = std::ldexp(1.0, -24);
    const double directionError = rotated ? turn * 2 * ulp + kSineCosineError : 0;
    reach->lengthMargin = 4.0 * depth * (directionError + 2 * ulp) + kLengthMarginSlack;
    reach->coordinateMargin = 4.0 * depth * ulp;

    FindLongest(plant, *reach, length, minLength, &reach->longest);
    // Entries left unreached keep only their reach, which says they draw nothing.
    reach->boxes.resize(static_cast<size_t>(depth + 1) * count);
    for (int c = 0; c < count; c++) reach->boxes[c].reach = Reach::kNothing;
    for (int levels = 1; levels <= depth; levels++) {
        for (int c = 0; c < count; c++) {
            const Plant::Chromosome& chromosome = plant.chromosomes[c];
            ReachBox& box = reach->boxes[static_cast<size_t>(levels) * count + c];
            box.reach = Reach::kNothing;
            if (!Drawable(chromosome) ||
                reach->longest[static_cast<size_t>(levels) * count + c] == kUnreached)
                continue;
            const double scale = chromosome.lengthScale;
            const double size = std::fabs(scale);
            bool bounded = true;
            if (!rotated) {
                double furthest = 0;
                for (int i = reach->orderStart[c]; i < reach->orderStart[c + 1]; i++) {
                    const ReachBox& child = reach->At(reach->order[i], levels - 1);
                    if (child.reach == Reach::kUnbounded) bounded = false;
                    if (child.reach == Reach::kBounded) furthest = std::max(furthest, child.extent);
                }
                const double extent = size * (1 + furthest);
                Sides sides = NoSides();
                for (double corner : {-extent, extent}) {
                    Include(corner, corner, &sides);
                    Include(corner, -corner, &sides);
                }
                SetCorners(sides, &box);
                box.discX = box.discY = 0;
                box.radius = box.extent = extent;
                box.reach = Reach::kBounded;
            } else {
                const double a = chromosome.angle * radiansPerUnit;
                const double sine = std::sin(a), cosine = std::cos(a);
                const double endX = scale * sine, endY = -scale * cosine;
                // The polygon of the children's corners and the box of their discs, turned
                // into this frame.
                Sides sides = NoSides();
                Include(0, 0, &sides);
                Include(endX, endY, &sides);
                double dx0 = std::min(0.0, endX), dx1 = std::max(0.0, endX);
                double dy0 = std::min(0.0, endY), dy1 = std::max(0.0, endY);
                const TurnedChild turned = TurnChild(scale, sine, cosine, endX, endY);
                auto turnPoint = [&](double u, double v, double* tx, double* ty) {
                    *tx = endX + scale * (cosine * u - sine * v);
                    *ty = endY + scale * (sine * u + cosine * v);
                };
                for (int i = reach->orderStart[c]; i < reach->orderStart[c + 1]; i++) {
                    const ReachBox& child = reach->At(reach->order[i], levels - 1);
                    if (child.reach == Reach::kNothing) continue;
                    if (child.reach == Reach::kUnbounded) {
                        bounded = false;
                        break;
                    }
                    IncludeTurned(child, turned, &sides);
                    double cx, cy;
                    turnPoint(child.discX, child.discY, &cx, &cy);
                    const double r = size * child.radius;
                    dx0 = std::min(dx0, cx - r);
                    dx1 = std::max(dx1, cx + r);
                    dy0 = std::min(dy0, cy - r);
                    dy1 = std::max(dy1, cy + r);
                }
                SetCorners(sides, &box);
                // The disc is centred on the box of the discs; its radius reaches every one.
                box.discX = (dx0 + dx1) / 2;
                box.discY = (dy0 + dy1) / 2;
                double radius = std::max(std::hypot(box.discX, box.discY),
                                         std::hypot(endX - box.discX, endY - box.discY));
                for (int i = reach->orderStart[c]; i < reach->orderStart[c + 1] && bounded; i++) {
                    const ReachBox& child = reach->At(reach->order[i], levels - 1);
                    if (child.reach != Reach::kBounded) continue;
                    double cx, cy;
                    turnPoint(child.discX, child.discY, &cx, &cy);
                    radius = std::max(
                        radius, std::hypot(cx - box.discX, cy - box.discY) + size * child.radius);
                }
                // Rounding in the sums above must not make the disc smaller than it is.
                box.radius = radius * kDiscRadiusSlack;
                double furthest = 0;
                for (int j = 0; j < kReachCorners; j++)
                    furthest =
                        std::max(furthest, std::fabs(box.cornerX[j]) + std::fabs(box.cornerY[j]));
                box.extent = std::min(furthest, std::hypot(box.discX, box.discY) + box.radius);
                box.reach = Reach::kBounded;
            }
            const double checks[] = {box.discX, box.discY, box.radius, box.extent};
            for (double v : checks) bounded = bounded && std::isfinite(v);
            for (int j = 0; j < kReachCorners; j++)
                bounded = bounded && std::isfinite(box.cornerX[j]) && std::isfinite(box.cornerY[j]);
            if (!bounded) box.reach = Reach::kUnbounded;
        }
    }
}
