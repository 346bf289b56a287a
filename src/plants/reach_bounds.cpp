// Reach tables: each subtree's box is built from its children's boxes, turned into its frame.
#include "reach_bounds.h"

#include <algorithm>
#include <cmath>

// Beyond this many radians of turn the rounding of accumulated angles is no longer small,
// and boxes fall back to rotation-free discs around the start point.
constexpr double kMaxTrackedTurn = 1e4;

static bool Drawable(const Plant::Chromosome& c) {
    // A non-finite length factor or turn never yields an end point in range.
    return std::isfinite(c.lengthScale) && std::isfinite(c.angle);
}

void ComputePlantReach(const Plant& plant, int depth, PlantReach* reach) {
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
    const double directionError = rotated ? turn * 2 * ulp + 4e-7 : 0;
    reach->lengthMargin = 4.0 * depth * (directionError + 2 * ulp) + 1e-6;
    reach->coordinateMargin = 4.0 * depth * ulp;

    reach->boxes.assign(static_cast<size_t>(depth + 1) * count, ReachBox{});
    for (int levels = 1; levels <= depth; levels++) {
        for (int c = 0; c < count; c++) {
            const Plant::Chromosome& chromosome = plant.chromosomes[c];
            ReachBox& box = reach->boxes[static_cast<size_t>(levels) * count + c];
            box.reach = Reach::kNothing;
            if (!Drawable(chromosome)) continue;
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
                box = {0, 0, extent, extent, 0, 0, extent, extent, Reach::kBounded};
            } else {
                const double a = chromosome.angle * radiansPerUnit;
                const double sine = std::sin(a), cosine = std::cos(a);
                const double endX = scale * sine, endY = -scale * cosine;
                // Boxes of the children's boxes and of their discs, turned into this frame.
                double x0 = std::min(0.0, endX), x1 = std::max(0.0, endX);
                double y0 = std::min(0.0, endY), y1 = std::max(0.0, endY);
                double dx0 = x0, dx1 = x1, dy0 = y0, dy1 = y1;
                auto turn = [&](double u, double v, double* tx, double* ty) {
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
                    double cx, cy;
                    turn(child.centreX, child.centreY, &cx, &cy);
                    const double hx =
                        size * (std::fabs(cosine) * child.halfX + std::fabs(sine) * child.halfY);
                    const double hy =
                        size * (std::fabs(sine) * child.halfX + std::fabs(cosine) * child.halfY);
                    x0 = std::min(x0, cx - hx);
                    x1 = std::max(x1, cx + hx);
                    y0 = std::min(y0, cy - hy);
                    y1 = std::max(y1, cy + hy);
                    turn(child.discX, child.discY, &cx, &cy);
                    const double r = size * child.radius;
                    dx0 = std::min(dx0, cx - r);
                    dx1 = std::max(dx1, cx + r);
                    dy0 = std::min(dy0, cy - r);
                    dy1 = std::max(dy1, cy + r);
                }
                box.centreX = (x0 + x1) / 2;
                box.centreY = (y0 + y1) / 2;
                box.halfX = (x1 - x0) / 2;
                box.halfY = (y1 - y0) / 2;
                // The disc is centred on the box of the discs; its radius reaches every one.
                box.discX = (dx0 + dx1) / 2;
                box.discY = (dy0 + dy1) / 2;
                double radius = std::max(std::hypot(box.discX, box.discY),
                                         std::hypot(endX - box.discX, endY - box.discY));
                for (int i = reach->orderStart[c]; i < reach->orderStart[c + 1] && bounded; i++) {
                    const ReachBox& child = reach->At(reach->order[i], levels - 1);
                    if (child.reach != Reach::kBounded) continue;
                    double cx, cy;
                    turn(child.discX, child.discY, &cx, &cy);
                    radius = std::max(
                        radius, std::hypot(cx - box.discX, cy - box.discY) + size * child.radius);
                }
                // Rounding in the sums above must not make the disc smaller than it is.
                box.radius = radius * (1 + 1e-12);
                box.extent = std::min(
                    std::fabs(box.centreX) + std::fabs(box.centreY) + box.halfX + box.halfY,
                    std::hypot(box.discX, box.discY) + box.radius);
                box.reach = Reach::kBounded;
            }
            const double checks[] = {box.centreX, box.centreY, box.halfX,  box.halfY,
                                     box.discX,   box.discY,   box.radius, box.extent};
            for (double v : checks) bounded = bounded && std::isfinite(v);
            if (!bounded) box.reach = Reach::kUnbounded;
        }
    }
}
