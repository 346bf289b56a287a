// The exact fast drawing of a plant: the plain recursion's pixels, in a fraction of its time.
#pragma once

#include "plants/coverage_mask.h"
#include "plants/draw_control.h"
#include "plants/draw_target.h"
#include "plants/line_raster.h"
#include "plants/plant.h"
#include "plants/reach_bounds.h"

struct BITMAP;

// What one thread needs for its drawings; kept between drawings to reuse its storage.
struct DrawScratch {
    PlantReach reach;
    CoverageMask mask;
};

// True when the fast path reproduces the plain recursion on bitmap in its present state:
// clipping on and solid drawing, and a depth the reach tables hold.
bool CanDrawFast(BITMAP* bitmap, int depth);

// The bitmap's clip rectangle.
ClipRect BitmapClip(BITMAP* bitmap);

// Draws what Plant::Draw draws inside clip, which lies within the bitmap, leaving every pixel
// outside it and the bitmap's own state alone. reach holds the plant's tables for depth,
// length and minLength.
// Several threads may draw at once into disjoint clips of one memory bitmap. Under a control
// the drawing ends early when its stop is requested or its segment limit is reached, and the
// result is false; every pixel written is still final. Pixels of a memory bitmap are stored
// atomically, so another thread may copy them while the drawing goes on.
// Lines lineWidth pixels wide are the library's lines with each pixel grown to a square of
// that side, (lineWidth - 1) / 2 pixels up and left of it, as DrawPlantPlain draws them.
// Into a sink (depth at most kMaxSinkDepth), the segments that decide a pixel of clip go in
// place of the pixels.
bool DrawPlantInClip(const DrawTarget& target, const Plant& plant, const PlantReach& reach, int x,
                     int y, int length, float minLength, int depth, ClipRect clip,
                     CoverageMask* mask, const DrawControl* control = nullptr, int lineWidth = 1);

// The side of a large view's tiles where the view says nothing else: each tile walks the
// plant from its root, so small tiles repeat the walk's upper levels and large ones share
// the threads out unevenly. The enlarged view and the zoom choose their own
// (pictures/plant_picture.h).
constexpr int kViewTileSize = 128;

// Plant::Draw's fast path, on the bitmap's own clip rectangle (a sink's whole area); large
// areas are split into tiles of tileSize pixels drawn in parallel when the machine has the
// cores; every tile size draws the same pixels. A control receives the tiles' progress and
// can stop the drawing; false when it did.
bool DrawPlantFast(const DrawTarget& target, const Plant& plant, int x, int y, int length,
                   float minLength, int depth, DrawControl* control = nullptr, int lineWidth = 1,
                   int tileSize = kViewTileSize);
