// The atomic pixel copy, at 8, 15, 16 and 32 bits a pixel.
#include "plants/growing_copy.h"

#include <allegro.h>

#include <cstdint>

// Pixel must be exactly one pixel wide, so that one atomic load reads a whole pixel. Writes to the
// target are plain stores, so no other thread may use that area meanwhile.
template <typename Pixel>
static void CopyRows(BITMAP* from, BITMAP* to, ClipRect area) {
    for (int y = area.top; y < area.bottom; y++) {
        Pixel* source = reinterpret_cast<Pixel*>(from->line[y]);
        Pixel* target = reinterpret_cast<Pixel*>(to->line[y]);
        for (int x = area.left; x < area.right; x++)
            target[x] = __atomic_load_n(source + x, __ATOMIC_RELAXED);
    }
}

bool CopyGrowingPixels(BITMAP* from, BITMAP* to, ClipRect area) {
    // An empty or inverted area succeeds before the depth is checked, even at 24 bits.
    if (area.left >= area.right || area.top >= area.bottom) return true;
    switch (bitmap_color_depth(from)) {
        case 8: CopyRows<uint8_t>(from, to, area); return true;
        case 15:
        case 16: CopyRows<uint16_t>(from, to, area); return true;
        case 32: CopyRows<uint32_t>(from, to, area); return true;
        default: return false;
    }
}
