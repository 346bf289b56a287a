// Where one plant stands in a picture: by the enlarged view's rule, or fitted to the picture.
#pragma once

#include "plants/draw_control.h"
#include "plants/draw_target.h"
#include "plants/plant.h"

// The view the enlarged plant is drawn for: 800 x 600, the program's whole screen.
constexpr int kEnlargedViewWidth = 800;
constexpr int kEnlargedViewHeight = 600;

// After a reset the root stands at half the width and three quarters of the height.
constexpr double kResetLength = 60.0;
constexpr double kResetRootXFraction = 0.5;
constexpr double kResetRootYFraction = 3.0 * 0.25;

// Thin branches still end at 1.5 pixels however far the plant is zoomed.
constexpr float kEnlargedMinLength = 1.5f;

// The tiles each view is drawn in. Unzoomed, a bushy plant crowds a few tiles while the
// rest are empty: small tiles share that crowd out over the threads. Zoomed, every tile
// walks the plant's upper levels, far outside the view, again: fewer tiles walk them less.
constexpr int kEnlargedTileSize = 64;
constexpr int kZoomedTileSize = 256;

// Where the plant's root goes, how long its trunk is, and the length at which its thinnest
// branches end. The zoom keeps them as it reckons them; a drawing truncates the root and the
// trunk to whole pixels.
struct PlantPlacement {
    float rootX = 0;
    float rootY = 0;
    float length = 0;
    float minLength = kEnlargedMinLength;
};

// The enlarged view's rule, unzoomed, for a picture of width x height: the root at half the
// width and three quarters of the height, the trunk and the thinnest branch the view's own
// grown with the width (at kEnlargedViewWidth exactly the view's reset).
PlantPlacement EnlargedPlacement(int width, int height);

// The placement `shown` of a view kEnlargedViewWidth wide, carried into a picture `width`
// wide: every value grown with the width, so the picture shows the part the view shows.
PlantPlacement ScaledPlacement(const PlantPlacement& shown, int width);

// The margin --fit leaves on every side of a picture of that size.
int FitMargin(int width, int height);

// The fit (plant_fit.cpp): the placement at which every pixel the plant draws, with lines
// lineWidth pixels wide, lies at least margin pixels inside a width x height picture, the
// plant as large as that allows, centred across the side it does not fill; its thinnest
// branch keeps the enlarged view's proportion to the trunk, so the plant has the branches
// that view shows. False when the plant's extent cannot be bounded (a damaged genome whose
// lengths overflow); *placement is then left alone.
// The plant's segments are walked to measure it, up to measureSegments of them; a plant with
// more is bounded by its reach tables, which may leave it smaller than the room.
constexpr long kMeasureSegments = 4000000;
bool FitPlacement(const Plant& plant, int width, int height, int margin, int lineWidth,
                  PlantPlacement* placement, long measureSegments = kMeasureSegments);

// The wheel's zoom: each notch up grows the picture by kWheelFactor about the pointer, each
// notch down shrinks it back. The trunk is the start's times kWheelFactor to the power of the
// notches, never a product of many roundings, and at no notches the placement is the start's
// exactly, so turning back gives the picture the wheel started from.
constexpr long double kWheelFactor = 1.25L;
// The deepest zoom: a trunk of 2^20 pixels, over 17,000 times the enlarged view's. The fast
// path still draws the plain recursion's pixels well past it, but the picture itself fails:
// a plant reaching a few trunks from its root passes 2^22, where a float's step is half a
// pixel, and a trunk of 2^24 leaves kMaxCoordinate, past which neither drawing draws at all
// (docs/zoom.md).
constexpr long double kDeepestWheelTrunk = 1048576.0L;
// The root stays within half the coordinates a drawing takes, wherever the pointer zoomed.
constexpr long double kFarthestWheelRoot = 8388608.0L;
// Zooming out stops at this many notches below the start (about a sixth of its size).
constexpr int kWheelNotchesOut = 8;

struct WheelZoom {
    PlantPlacement start;
    int notches = 0;
    // The root as the notches put it, unrounded.
    long double rootX = 0;
    long double rootY = 0;
};

// The wheel at no notches from the placement.
WheelZoom StartWheel(const PlantPlacement& start);

// Turns the wheel by notches (up positive) about the point (x, y), one notch at a time, each
// refused when it would pass the deepest zoom, the farthest root or the notches out; returns
// how many were taken.
int TurnWheel(WheelZoom* wheel, int notches, int x, int y);

// The placement the wheel shows: the start's at no notches.
PlantPlacement WheelPlacement(const WheelZoom& wheel);

// The plant drawn on black at the placement by the fast path, as Plant::Draw would draw it,
// with lines lineWidth pixels wide; false when the control stopped it.
bool DrawPlacedPlant(const DrawTarget& target, const Plant& plant, const PlantPlacement& at,
                     DrawControl* control = nullptr, int lineWidth = 1);
