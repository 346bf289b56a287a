// The fit: the plant's extent measured once at the enlarged view's trunk, then scaled.
//
// A plant's segments scale with its trunk when the thinnest branch scales with it, so one
// measuring pass at a known trunk gives the extent at any other. The pass walks every segment
// as the plain drawing does, up to a budget; a plant past it is bounded by its reach tables
// instead, which hold all it draws but may be larger than what it draws.
#include <algorithm>
#include <cmath>

#include "pictures/plant_picture.h"
#include "plants/plain_walk.h"
#include "plants/reach_bounds.h"
#include "trays/tray_layout.h"

namespace {

// The margin is a twentieth of the shorter side, and never less than two pixels.
constexpr int kMarginDivisor = 20;
constexpr int kLeastMargin = 2;
// A plant that is little more than its trunk grows no longer than this, far past any picture
// side and far within the drawing's coordinates.
constexpr double kLongestTrunk = 1 << 16;

struct Extent {
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    void Include(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool Empty() const { return left > right; }
};

// The extent of every segment of the walk from a root at (0, 0); false once past the budget.
struct MeasureVisit {
    Extent* extent;
    long left;
    bool operator()(float x, float y, const Segment& s, const Plant::Chromosome&) {
        extent->Include(x, y);
        extent->Include(s.endX, s.endY);
        return --left > 0;
    }
};

// The reach tables' polygon and disc around the whole plant, in the trunk's frame: the
// trunk points up (-y) and is one long.
bool ReachExtent(const Plant& plant, double length, float minLength, Extent* extent) {
    PlantReach reach;
    ComputePlantReach(plant, kDrawDepth, length, minLength, &reach);
    const ReachBox& box = reach.At(0, kDrawDepth);
    if (box.reach == Reach::kNothing) return true;
    if (box.reach != Reach::kBounded) return false;
    Extent polygon;
    for (int k = 0; k < kReachCorners; k++) polygon.Include(box.cornerX[k], box.cornerY[k]);
    extent->left = length * std::max(polygon.left, box.discX - box.radius);
    extent->right = length * std::min(polygon.right, box.discX + box.radius);
    extent->top = length * std::max(polygon.top, box.discY - box.radius);
    extent->bottom = length * std::min(polygon.bottom, box.discY + box.radius);
    return std::isfinite(extent->left) && std::isfinite(extent->right) &&
           std::isfinite(extent->top) && std::isfinite(extent->bottom);
}

float MinLengthFor(int length) {
    return static_cast<float>(kEnlargedMinLength * length / kResetLength);
}

}  // namespace

int FitMargin(int width, int height) {
    return std::max(kLeastMargin, std::min(width, height) / kMarginDivisor);
}

bool FitPlacement(const Plant& plant, int width, int height, int margin, int lineWidth,
                  PlantPlacement* placement, long measureSegments) {
    const int measured = static_cast<int>(kResetLength);
    Extent extent;
    MeasureVisit visit{&extent, measureSegments};
    if (!WalkPlantPlain(plant, 0, 0, measured, MinLengthFor(measured), kDrawDepth, visit)) {
        extent = Extent();
        if (!ReachExtent(plant, measured, MinLengthFor(measured), &extent)) return false;
    }
    // A plant that draws nothing, or a single point, stands as the enlarged view puts it.
    extent.Include(0, 0);
    // Two pixels more each way: one for the truncation of end points, one for rounding
    // between the measured size and the drawn one.
    const double slack = 2 + lineWidth;
    const double roomX = width - 2.0 * margin - slack, roomY = height - 2.0 * margin - slack;
    const double spanX = extent.right - extent.left, spanY = extent.bottom - extent.top;
    double scale = HUGE_VAL;
    if (spanX > 0) scale = std::min(scale, roomX / spanX);
    if (spanY > 0) scale = std::min(scale, roomY / spanY);
    if (!std::isfinite(scale)) scale = 1;
    const int length =
        static_cast<int>(std::clamp(std::floor(measured * scale), 1.0, kLongestTrunk));
    const double s = static_cast<double>(length) / measured;
    // Whole pixels, which a float holds exactly at any size a picture can have.
    placement->length = static_cast<float>(length);
    placement->minLength = MinLengthFor(length);
    placement->rootX = static_cast<float>(
        static_cast<int>(std::lround(width / 2.0 - (extent.left + extent.right) / 2 * s)));
    placement->rootY = static_cast<float>(
        static_cast<int>(std::lround(height / 2.0 - (extent.top + extent.bottom) / 2 * s)));
    return true;
}
