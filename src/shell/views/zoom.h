// The enlarged view's zoom: the values after a reset and the zoom into a dragged rectangle.
#pragma once

#include "plants/enlarged_plant.h"
#include "shell/app.h"

// Where the enlarged plant's root sits and how long its trunk reference is.
struct Zoom {
    float x;
    float y;
    float length;
};

// The zoom box is 4 wide to 3 high and never narrower than 5 pixels.
constexpr int kZoomBoxAspectWidth = 4;
constexpr int kZoomBoxAspectHeight = 3;
constexpr int kMinZoomBoxWidth = 5;

// The unzoomed values for a view of the given size.
Zoom ResetZoom(int viewWidth, int viewHeight);

// The values that make the 4:3 box around the rectangle from dragStart to release fill
// the width of the view.
Zoom ZoomIntoDrag(Point dragStart, Point release, Zoom current, int viewWidth);
