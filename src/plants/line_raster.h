// The pixels of the library's lines, computed for the part inside a clip rectangle only.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>

// A clip rectangle as the library keeps it: left <= x < right, top <= y < bottom.
struct ClipRect {
    int left, top, right, bottom;
};

// do_line steps along the longer axis (x on a tie) from (x1, y1) to (x2, y2); pixel n of
// the line is n steps along that axis and floor((2n|ds| + |dp|) / 2|dp|) along the other,
// where dp and ds are the two axes' extents. Visits the pixels inside clip, in that order,
// without walking the parts of a long line outside it. End points and clip edges lie within
// kMaxRasterCoordinate of the origin, which keeps every product below 2^63.
constexpr int64_t kMaxRasterCoordinate = int64_t{1} << 29;
template <typename Visit>
void RasteriseClipped(int x1, int y1, int x2, int y2, const ClipRect& clip, Visit visit) {
    assert(std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2), std::llabs(y2),
                     std::llabs(clip.left), std::llabs(clip.top), std::llabs(clip.right),
                     std::llabs(clip.bottom)}) <= kMaxRasterCoordinate &&
           "line or clip too far from the origin");
    const int64_t dx = static_cast<int64_t>(x2) - x1, dy = static_cast<int64_t>(y2) - y1;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const int64_t dp = std::llabs(alongX ? dx : dy), ds = std::llabs(alongX ? dy : dx);
    const int64_t p1 = alongX ? x1 : y1, s1 = alongX ? y1 : x1;
    const int64_t pStep = (alongX ? dx : dy) >= 0 ? 1 : -1;
    const int64_t sStep = (alongX ? dy : dx) >= 0 ? 1 : -1;
    const int64_t pLow = alongX ? clip.left : clip.top,
                  pHigh = (alongX ? clip.right : clip.bottom) - 1;
    const int64_t sLow = alongX ? clip.top : clip.left,
                  sHigh = (alongX ? clip.bottom : clip.right) - 1;
    if (dp == 0) {
        if (p1 >= pLow && p1 <= pHigh && s1 >= sLow && s1 <= sHigh) visit(x1, y1);
        return;
    }
    // Steps whose position along the long axis lies inside the clip.
    int64_t first = pStep > 0 ? pLow - p1 : p1 - pHigh;
    int64_t last = pStep > 0 ? pHigh - p1 : p1 - pLow;
    // Steps whose position along the short axis does; it never decreases with n.
    const int64_t kLow = sStep > 0 ? sLow - s1 : s1 - sHigh;
    const int64_t kHigh = sStep > 0 ? sHigh - s1 : s1 - sLow;
    if (kHigh < 0 || kLow > ds) return;
    if (ds == 0) {
        if (kLow > 0 || kHigh < 0) return;
    } else {
        if (kLow > 0) first = std::max(first, (2 * dp * kLow - dp + 2 * ds - 1) / (2 * ds));
        if (kHigh < ds) last = std::min(last, (2 * dp * (kHigh + 1) - dp - 1) / (2 * ds));
    }
    first = std::max<int64_t>(first, 0);
    last = std::min(last, dp);
    if (first > last) return;
    const int64_t twoDp = 2 * dp, twoDs = 2 * ds;
    int64_t numerator = twoDs * first + dp;
    int64_t k = numerator / twoDp;
    numerator -= k * twoDp;
    for (int64_t n = first; n <= last; n++) {
        const int64_t p = p1 + pStep * n, s = s1 + sStep * k;
        if (alongX) {
            visit(static_cast<int>(p), static_cast<int>(s));
        } else {
            visit(static_cast<int>(s), static_cast<int>(p));
        }
        numerator += twoDs;
        if (numerator >= twoDp) {
            numerator -= twoDp;
            k++;
        }
    }
}
