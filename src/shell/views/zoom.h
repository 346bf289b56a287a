// The enlarged view's zoom: the values after a reset and the zoom into a dragged rectangle.
#pragma once

#include "pictures/plant_picture.h"
#include "shell/app.h"

// The zoom box is 4 wide to 3 high and never narrower than 5 pixels.
constexpr int kZoomBoxAspectWidth = 4;
constexpr int kZoomBoxAspectHeight = 3;
constexpr int kMinZoomBoxWidth = 5;

// The placement that makes the 4:3 box around the rectangle from dragStart to release fill
// the width of the view; the thinnest branch stays where it was. The unzoomed placement is
// EnlargedPlacement's.
PlantPlacement ZoomIntoDrag(Point dragStart, Point release, const PlantPlacement& current,
                            int viewWidth);
