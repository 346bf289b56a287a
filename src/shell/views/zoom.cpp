// Zoom arithmetic: the 4:3 box around a dragged rectangle, scaled to the view's width.
#include "shell/views/zoom.h"

#include <algorithm>

PlantPlacement ZoomIntoDrag(Point dragStart, Point release, const PlantPlacement& current,
                            int viewWidth) {
    const int x0 = std::min(dragStart.x, release.x);
    const int x1 = std::max(dragStart.x, release.x);
    const int y0 = std::min(dragStart.y, release.y);
    const int y1 = std::max(dragStart.y, release.y);
    // Both corner pixels belong to the rectangle.
    const long double w = x1 - x0 + 1;
    const long double h = y1 - y0 + 1;

    // Extended precision throughout; nothing is rounded before the final stores.
    const long double widthForHeight =
        h * static_cast<long double>(kZoomBoxAspectWidth) / kZoomBoxAspectHeight;
    long double s = w > widthForHeight ? w : widthForHeight;
    if (s < kMinZoomBoxWidth) s = kMinZoomBoxWidth;
    const long double boxHeight =
        s * static_cast<long double>(kZoomBoxAspectHeight) / kZoomBoxAspectWidth;
    const long double v = viewWidth;
    const long double oldX = current.rootX;
    const long double oldY = current.rootY;
    const long double oldLength = current.length;

    // Both axes scale with the view's width, so a 4:3 box fills a 4:3 view.
    PlantPlacement next = current;
    next.rootX = static_cast<float>(((oldX - x0) + (s - w) * 0.5L) * v / s);
    next.length = static_cast<float>(v / s * oldLength);
    next.rootY = static_cast<float>(((oldY - y0) + (boxHeight - h) * 0.5L) * v / s);
    return next;
}
