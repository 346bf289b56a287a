// Copying a picture that the fast path may still be drawing into, one atomic pixel at a time.
#pragma once

#include "plants/fast_draw.h"

struct BITMAP;

// Copies the pixels of area (within both bitmaps) from one memory bitmap to another of the
// same colour depth, pixel for pixel and ignoring clip rectangles. Each pixel is read
// atomically, so while the fast path draws into `from` a copied pixel is either untouched or
// final. False, and nothing copied, at 24 bits a pixel, where a pixel is three stores.
bool CopyGrowingPixels(BITMAP* from, BITMAP* to, ClipRect area);
