// Reverse-order drawing over a coverage mask: the last segment that covers a pixel decides
// its colour, so segments are visited from the last to the first and each pixel is written
// once, by the first visit; subtrees that can only reach decided or clipped pixels are skipped.
#include "plants/fast_draw.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "plants/fast_path_margins.h"
#include "plants/line_raster.h"
#include "plants/parallel_for.h"
#include "plants/segment.h"
#include "plants/segment_sink.h"

namespace {

// A view (the enlarged plant, a zoom) at least this large is split into tiles for several
// threads, whatever their size; a tray's cells have tiles of their own (tray_drawing.h).
constexpr long kParallelArea = 2L * kViewTileSize * kViewTileSize;

struct PixelTarget {
    BITMAP* bitmap = nullptr;
    int bitsPerPixel = 0;
    bool direct = false;
    ClipRect clip{};
    CoverageMask* mask = nullptr;
    // A line's pixels are squares of lineWidth: `before` pixels above and left of the thin
    // line's pixel, `after` below and right. Its thin pixels are looked for in rasterClip,
    // the clip grown by the square, since a square may reach in from outside.
    int lineWidth = 1;
    int before = 0;
    int after = 0;
    ClipRect rasterClip{};
    // The square of the line's previous pixel, whose pixels the next one need not visit.
    bool hasPrevious = false;
    int previousX = 0;
    int previousY = 0;
    // Drawing into a sink: no bitmap, and the segments that decided a pixel, under the
    // sink's group; `decided` says whether the line being drawn marked one.
    std::vector<SegmentSink::Entry>* shown = nullptr;
    int group = 0;
    bool decided = false;
    // Each chromosome's own colour, as DrawTarget::paint gives it, or null.
    const int* paint = nullptr;
};

// do_line passes only the bitmap and the colour to its callback; the rest comes from here.
thread_local PixelTarget* t_target = nullptr;

// Writes a pixel as putpixel would, through the line pointers of a memory bitmap. Stores are
// atomic (plain moves on common hardware), so a thread copying a picture still being drawn
// reads each pixel either untouched or final; 24-bit pixels are three separate bytes.
inline void WritePixel(const PixelTarget& t, int x, int y, int colour) {
    uint8_t* line = t.bitmap->line[y];
    switch (t.bitsPerPixel) {
        case 8: __atomic_store_n(line + x, static_cast<uint8_t>(colour), __ATOMIC_RELAXED); break;
        case 15:
        case 16:
            __atomic_store_n(reinterpret_cast<uint16_t*>(line) + x, static_cast<uint16_t>(colour),
                             __ATOMIC_RELAXED);
            break;
        case 24: {
            uint8_t* p = line + 3 * x;
            __atomic_store_n(p, static_cast<uint8_t>(colour), __ATOMIC_RELAXED);
            __atomic_store_n(p + 1, static_cast<uint8_t>(colour >> 8), __ATOMIC_RELAXED);
            __atomic_store_n(p + 2, static_cast<uint8_t>(colour >> 16), __ATOMIC_RELAXED);
            break;
        }
        default:
            __atomic_store_n(reinterpret_cast<uint32_t*>(line) + x, static_cast<uint32_t>(colour),
                             __ATOMIC_RELAXED);
            break;
    }
}

// Clips as the library's putpixel does, then writes only pixels no later segment decided.
inline void PlotIn(PixelTarget& t, int x, int y, int colour) {
    if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) return;
    if (!t.mask->Mark(x, y)) return;
    t.decided = true;
    if (t.shown) return;
    if (t.direct) {
        WritePixel(t, x, y, colour);
    } else {
        putpixel(t.bitmap, x, y, colour);
    }
}

void PlotPixel(BITMAP*, int x, int y, int colour) {
    PlotIn(*t_target, x, y, colour);
}

// The square of a wide line's pixel, less what the previous pixel's square covered: the two
// are at most one pixel apart, so each row of the new square loses one run at its end.
void PlotSquare(BITMAP*, int x, int y, int colour) {
    PixelTarget& t = *t_target;
    for (int row = y - t.before; row <= y + t.after; row++) {
        int first = x - t.before, last = x + t.after;
        if (t.hasPrevious && row >= t.previousY - t.before && row <= t.previousY + t.after) {
            if (t.previousX < x) {
                first = std::max(first, t.previousX + t.after + 1);
            } else if (t.previousX > x) {
                last = std::min(last, t.previousX - t.before - 1);
            } else {
                continue;
            }
        }
        for (int column = first; column <= last; column++) PlotIn(t, column, row, colour);
    }
    t.hasPrevious = true;
    t.previousX = x;
    t.previousY = y;
}

// Bounds in pixels are clamped far outside any bitmap.
constexpr double kFarPixel = 1073741824.0;
constexpr int kFarLow = -static_cast<int>(kFarPixel), kFarHigh = static_cast<int>(kFarPixel);

// A bound that overflowed to NaN (inf - inf, 0 * inf) gives way to `unbounded`, so a subtree
// that cannot be placed is always drawn, never dropped.
inline int ToPixel(double v, int unbounded) {
    if (std::isnan(v)) return unbounded;
    return static_cast<int>(std::clamp(v, -kFarPixel, kFarPixel));
}

// ToPixel(std::floor(v)) and ToPixel(std::ceil(v)) by a truncation and a comparison, cheaper
// than rounding doubles in the test below. Beyond the clamp they may lie one further out, at
// sums no pixel's coordinates come near, so the octagon holds the same pixels; a NaN gives
// way to `unbounded` as in ToPixel.
inline int FloorToPixel(double v, int unbounded) {
    if (std::isnan(v)) return unbounded;
    const int t = ToPixel(v, unbounded);
    return t - (t > v);
}
inline int CeilToPixel(double v, int unbounded) {
    if (std::isnan(v)) return unbounded;
    const int t = ToPixel(v, unbounded);
    return t + (t < v);
}

// Bitmap directions an eighth of a turn apart: x, x + y, y, y - x, -x, -x - y, -y, x - y.
constexpr int kPixelSides = 8;
static_assert(kReachCorners % kPixelSides == 0, "pixel sides must fall on polygon sides");

// A segment's frame as the bitmap sees it, shared by every subtree growing from its tip: each
// bitmap direction taken into the frame and scaled by the length, and the polygon corner
// where the support of that direction lies.
struct Turn {
    double length, sine, cosine;
    double alongX[kPixelSides], alongY[kPixelSides];
    int corner[kPixelSides];
};

// The span of polygon sides that direction (ax, ay) falls in, 0 <= span < kReachCorners: the
// floor of its angle over the sides' step, found by comparisons in place of an arc tangent,
// once per segment. A direction on the edge of two spans is bounded alike by both corners.
int SpanOf(double ax, double ay) {
    static_assert(kReachCorners == 16, "four spans to a quarter turn");
    const double tangent = 0.41421356237309503;  // tan(pi / 8), the first span's edge
    // Quarter turns back until the direction lies in 0 <= angle < 90 degrees.
    int quarter = 0;
    double u = ax, v = ay;
    while (!(u > 0 && v >= 0)) {
        if (++quarter == 4) return 0;  // no direction at all
        const double w = u;
        u = v;
        v = -w;
    }
    const int within = v < u * tangent ? 0 : v < u ? 1 : v * tangent < u ? 2 : 3;
    return 4 * quarter + within;
}

Turn MakeTurn(double length, double sine, double cosine) {
    static const double wx[kPixelSides] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const double wy[kPixelSides] = {0, 1, 1, 1, 0, -1, -1, -1};
    Turn t;
    t.length = length;
    t.sine = sine;
    t.cosine = cosine;
    for (int k = 0; k < kPixelSides; k++) {
        t.alongX[k] = length * (cosine * wx[k] + sine * wy[k]);
        t.alongY[k] = length * (cosine * wy[k] - sine * wx[k]);
    }
    // Corner i bounds the directions between sides i and i + 1; the bitmap's directions keep
    // the first one's place within its span, one span of sides apart from each other.
    // A frame that overflowed to NaN bounds nothing, so the span SpanOf gives it serves.
    const int first = SpanOf(t.alongX[0], t.alongY[0]);
    for (int k = 0; k < kPixelSides; k++)
        t.corner[k] = (first + k * (kReachCorners / kPixelSides)) % kReachCorners;
    return t;
}

// Counts segments down to the next look at the drawing's stop request and segment limit.
struct StopCheck {
    const DrawControl* control;
    int countdown = kSegmentsPerStopCheck;
    long grown = 0;
    bool stopped = false;

    // True once the walk must end; it then unwinds without drawing more.
    bool Stopped() {
        if (stopped || !control || --countdown > 0) return stopped;
        countdown = kSegmentsPerStopCheck;
        grown += kSegmentsPerStopCheck;
        stopped = control->StopRequested() ||
                  (control->segmentLimit > 0 && grown >= control->segmentLimit);
        return stopped;
    }
};

struct Walk {
    const Plant::Chromosome* chromosomes;
    const PlantReach* reach;
    float minLength;
    PixelTarget* target;
    StopCheck* stop;
    // For a sink: the depth of the trunk, and the place of the segment being grown.
    int topDepth;
    SegmentPlace* place;

    // True when nothing the subtree of box could draw from (x, y) is still visible: its
    // pixel octagon lies outside the clip rectangle or is decided already.
    bool Hidden(const ReachBox& box, double x, double y, const Turn& turn) const {
        if (box.reach == Reach::kNothing) return true;
        if (box.reach == Reach::kUnbounded) return false;
        const double length = turn.length, sine = turn.sine, cosine = turn.cosine;
        const double size = std::fabs(length);
        // A wide line's squares reach `after` pixels (the larger side) past its thin pixels;
        // a thin line adds nothing, so its culling is as tight as ever.
        const double margin = size * box.extent * reach->lengthMargin +
                              (std::fabs(x) + std::fabs(y)) * reach->coordinateMargin +
                              kPixelMargin + target->after;
        // The disc is the cheaper bound, and it alone leaves most subtrees outside the clip.
        const ClipRect& clip = target->clip;
        const double dx = x + length * (cosine * box.discX - sine * box.discY);
        const double dy = y + length * (sine * box.discX + cosine * box.discY);
        const double r = size * box.radius + margin;
        PixelOctagon shape;
        shape.x0 = std::max(ToPixel(dx - r, kFarLow), clip.left);
        shape.x1 = std::min(ToPixel(dx + r, kFarHigh), clip.right - 1);
        shape.y0 = std::max(ToPixel(dy - r, kFarLow), clip.top);
        shape.y1 = std::min(ToPixel(dy + r, kFarHigh), clip.bottom - 1);
        if (shape.x0 > shape.x1 || shape.y0 > shape.y1) return true;
        double support[kPixelSides];
        for (int k = 0; k < kPixelSides; k++)
            support[k] = turn.alongX[k] * box.cornerX[turn.corner[k]] +
                         turn.alongY[k] * box.cornerY[turn.corner[k]];
        const double xLow = -support[4], xHigh = support[0];
        const double yLow = -support[6], yHigh = support[2];
        const double sumLow = -support[5], sumHigh = support[1];
        const double differenceLow = -support[3], differenceHigh = support[7];
        const double left = x + xLow - margin, right = x + xHigh + margin;
        const double top = y + yLow - margin, bottom = y + yHigh + margin;
        // Truncation toward zero keeps order, so every truncated point lies in this box.
        shape.x0 = std::max(shape.x0, ToPixel(left, kFarLow));
        shape.x1 = std::min(shape.x1, ToPixel(right, kFarHigh));
        shape.y0 = std::max(shape.y0, ToPixel(top, kFarLow));
        shape.y1 = std::min(shape.y1, ToPixel(bottom, kFarHigh));
        if (shape.x0 > shape.x1 || shape.y0 > shape.y1) return true;
        // Truncation moves a coordinate by less than one, toward zero only, and a line's
        // pixels keep the sums and differences of its end points' range.
        // A side that overflowed to NaN may lie either way.
        const double upX = left >= 0 ? 0 : 1, downX = right <= 0 ? 0 : 1;
        const double upY = top >= 0 ? 0 : 1, downY = bottom <= 0 ? 0 : 1;
        shape.sumLow = CeilToPixel(x + y + sumLow - 2 * margin - downX - downY, kFarLow);
        shape.sumHigh = FloorToPixel(x + y + sumHigh + 2 * margin + upX + upY, kFarHigh);
        shape.differenceLow =
            CeilToPixel(x - y + differenceLow - 2 * margin - downX - upY, kFarLow);
        shape.differenceHigh =
            FloorToPixel(x - y + differenceHigh + 2 * margin + upX + downY, kFarHigh);
        return target->mask->Covered(shape);
    }

    void Grow(int c, float x, float y, float length, float angle, int red, int green, int blue,
              int depth) const {
        if (stop->Stopped()) return;
        Segment s;
        if (!GrowSegment(chromosomes[c], x, y, length, angle, red, green, blue, minLength, depth,
                         &s))
            return;
        if (depth > 1) {
            const int* k = reach->order.data() + reach->orderStart[c];
            const int* end = reach->order.data() + reach->orderStart[c + 1];
            const Turn turn = MakeTurn(s.length, s.sine, s.cosine);
            const int level = topDepth - depth;
            for (; k != end; ++k) {
                // Each child looked at counts, since the test below can cost as much as a
                // segment when a plant has many children.
                if (stop->Stopped()) return;
                const double p = static_cast<double>(s.length) *
                                 static_cast<double>(chromosomes[*k].lengthScale);
                if (!(p > minLength)) continue;
                if (Hidden(reach->At(*k, depth - 1), s.endX, s.endY, turn)) continue;
                // The order lists the children from the last to the first.
                if (place) place->rank[level] = static_cast<uint32_t>(end - k - 1);
                Grow(*k, s.endX, s.endY, s.length, s.angle, s.red, s.green, s.blue, depth - 1);
            }
            // A subtree left unfinished may still have pixels to decide over this segment's.
            if (stop->stopped) return;
        }
        const int x1 = TruncateCoordinate(x), y1 = TruncateCoordinate(y);
        const int x2 = TruncateCoordinate(s.endX), y2 = TruncateCoordinate(s.endY);
        const int* const painted = target->paint ? target->paint + 3 * c : nullptr;
        const int drawnRed = painted ? painted[0] : s.red;
        const int drawnGreen = painted ? painted[1] : s.green;
        const int drawnBlue = painted ? painted[2] : s.blue;
        const int colour = makecol(drawnRed, drawnGreen, drawnBlue);
        const ClipRect& clip = target->rasterClip;
        void (*const plot)(BITMAP*, int, int, int) = target->lineWidth > 1 ? PlotSquare : PlotPixel;
        target->hasPrevious = false;
        if (target->shown) {
            // The same pixels as do_line's, without a bitmap to pass it.
            target->decided = false;
            RasteriseClipped(x1, y1, x2, y2, clip,
                             [&](int px, int py) { plot(nullptr, px, py, 0); });
            if (!target->decided) return;
            SegmentSink::Entry entry{
                target->group, *place, {x1, y1, x2, y2, drawnRed, drawnGreen, drawnBlue}};
            entry.place.levels = topDepth - depth;
            target->shown->push_back(entry);
            return;
        }
        if (std::min(x1, x2) >= clip.left && std::max(x1, x2) < clip.right &&
            std::min(y1, y2) >= clip.top && std::max(y1, y2) < clip.bottom) {
            do_line(target->bitmap, x1, y1, x2, y2, colour, plot);
        } else {
            // A line leaving the clip may be far longer than the part that shows.
            static_assert(kMaxCoordinate <= kMaxRasterCoordinate,
                          "lines beyond the raster's range");
            RasteriseClipped(x1, y1, x2, y2, clip,
                             [&](int px, int py) { plot(target->bitmap, px, py, colour); });
        }
    }
};

}  // namespace

bool CanDrawFast(BITMAP* bitmap, int depth) {
    return bitmap->clip && _drawing_mode == DRAW_MODE_SOLID && depth <= kMaxBoundedDepth;
}

ClipRect BitmapClip(BITMAP* bitmap) {
    return {bitmap->cl, bitmap->ct, bitmap->cr, bitmap->cb};
}

bool DrawPlantInClip(const DrawTarget& to, const Plant& plant, const PlantReach& reach, int x,
                     int y, int length, float minLength, int depth, ClipRect clip,
                     CoverageMask* mask, const DrawControl* control, int lineWidth) {
    if (control && control->StopRequested()) return false;
    if (plant.chromosomes.empty() || depth <= 0) return true;
    if (clip.left >= clip.right || clip.top >= clip.bottom) return true;
    assert((!to.sink || depth <= kMaxSinkDepth) && "a sink's places hold kMaxSinkDepth levels");
    mask->Reset(clip.left, clip.top, clip.right, clip.bottom);
    // Each thread gathers its clip's segments apart and hands them over at the end.
    thread_local std::vector<SegmentSink::Entry> shown;
    shown.clear();
    PixelTarget target;
    target.bitmap = to.bitmap;
    if (to.bitmap) {
        target.bitsPerPixel = bitmap_color_depth(to.bitmap);
        target.direct = is_memory_bitmap(to.bitmap) != 0;
    } else {
        target.shown = &shown;
        target.group = to.group;
    }
    target.paint = to.paint;
    target.clip = clip;
    target.mask = mask;
    target.lineWidth = std::max(1, lineWidth);
    target.before = (target.lineWidth - 1) / 2;
    target.after = target.lineWidth - 1 - target.before;
    target.rasterClip = {clip.left - target.after, clip.top - target.after,
                         clip.right + target.before, clip.bottom + target.before};
    PixelTarget* const outer = t_target;
    t_target = &target;
    StopCheck stop{control};
    SegmentPlace place;
    const Walk walk{plant.chromosomes.data(),  &reach, minLength, &target, &stop, depth,
                    to.sink ? &place : nullptr};
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float flength = static_cast<float>(length);
    if (!walk.Hidden(reach.At(0, depth), fx, fy, MakeTurn(flength, 0.0, 1.0)))
        walk.Grow(0, fx, fy, flength, 0.0f, kRootRed, kRootGreen, kRootBlue, depth);
    t_target = outer;
    // Every segment gathered decided a pixel for good, even in a drawing stopped early.
    if (to.sink) to.sink->Add(shown);
    return !stop.stopped;
}

bool DrawPlantFast(const DrawTarget& target, const Plant& plant, int x, int y, int length,
                   float minLength, int depth, DrawControl* control, int lineWidth, int tileSize) {
    assert(tileSize > 0 && "a view's tiles have at least one pixel");
    BITMAP* const bitmap = target.bitmap;
    thread_local DrawScratch scratch;
    ComputePlantReach(plant, depth, length, minLength, &scratch.reach);
    // Worker threads see their own thread_local scratch, so they are handed this one's tables.
    const PlantReach& reach = scratch.reach;
    const ClipRect clip = bitmap ? BitmapClip(bitmap) : ClipRect{0, 0, target.width, target.height};
    const long area = static_cast<long>(clip.right - clip.left) * (clip.bottom - clip.top);
    const int columns = (clip.right - clip.left + tileSize - 1) / tileSize;
    const int rows = (clip.bottom - clip.top + tileSize - 1) / tileSize;
    const int workers = WorkerCount(columns * rows);
    if ((bitmap && !is_memory_bitmap(bitmap)) || area < kParallelArea || workers < 2) {
        if (control) control->tiles = 1;
        const bool finished = DrawPlantInClip(target, plant, reach, x, y, length, minLength, depth,
                                              clip, &scratch.mask, control, lineWidth);
        if (control) control->tilesDone++;
        return finished;
    }
    if (control) control->tiles = columns * rows;
    // Each pixel depends only on the segments that cover it, so tiles draw independently.
    std::vector<CoverageMask> masks(workers);
    std::atomic<bool> finished{true};
    ParallelFor(columns * rows, workers, [&](int worker, int tile) {
        const int left = clip.left + (tile % columns) * tileSize;
        const int top = clip.top + (tile / columns) * tileSize;
        const ClipRect part{left, top, std::min(left + tileSize, clip.right),
                            std::min(top + tileSize, clip.bottom)};
        if (!DrawPlantInClip(target, plant, reach, x, y, length, minLength, depth, part,
                             &masks[worker], control, lineWidth))
            finished = false;
        if (control) control->tilesDone++;
    });
    return finished;
}
