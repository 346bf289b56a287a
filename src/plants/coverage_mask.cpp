// The coverage mask's bookkeeping and its box test.
#include "coverage_mask.h"

#include <algorithm>

void CoverageMask::Reset(int left, int top, int right, int bottom) {
    left_ = left;
    top_ = top;
    width_ = std::max(0, right - left);
    height_ = std::max(0, bottom - top);
    rowWords_ = (width_ + 63) / 64;
    const int blockColumns = (width_ + 7) / 8;
    const int blockRows = (height_ + 7) / 8;
    blockWords_ = (blockColumns + 63) / 64;
    rows_.assign(static_cast<size_t>(rowWords_) * height_, 0);
    fullRows_.assign(static_cast<size_t>(blockColumns) * blockRows, 0);
    blocks_.assign(static_cast<size_t>(blockWords_) * blockRows, 0);
    unmarked_ = static_cast<long>(width_) * height_;
    listed_ = -1;
    if (unmarked_ <= kListedPixels) NoteFewLeft(-1, -1);
}

void CoverageMask::NoteFewLeft(int mx, int my) {
    if (listed_ >= 0) {
        for (int i = 0; i < listed_; i++) {
            if (listedX_[i] == mx && listedY_[i] == my) {
                listed_--;
                listedX_[i] = listedX_[listed_];
                listedY_[i] = listedY_[listed_];
                return;
            }
        }
        return;
    }
    listed_ = 0;
    for (int y = 0; y < height_; y++) {
        for (int x = 0; x < width_; x++) {
            if (rows_[static_cast<size_t>(y) * rowWords_ + (x >> 6)] >> (x & 63) & 1) continue;
            listedX_[listed_] = x;
            listedY_[listed_] = y;
            listed_++;
        }
    }
}

void CoverageMask::NoteFullBlockRow(int mx, int my) {
    const int bx = mx >> 3;
    const int by = my >> 3;
    const int blockColumns = (width_ + 7) / 8;
    if (++fullRows_[static_cast<size_t>(by) * blockColumns + bx] == 8)
        blocks_[static_cast<size_t>(by) * blockWords_ + (bx >> 6)] |= uint64_t{1} << (bx & 63);
}

// Bits mx0..mx1 inclusive of one row.
bool CoverageMask::RowCovered(int my, int mx0, int mx1) const {
    const uint64_t* row = &rows_[static_cast<size_t>(my) * rowWords_];
    const int w0 = mx0 >> 6;
    const int w1 = mx1 >> 6;
    const uint64_t first = ~uint64_t{0} << (mx0 & 63);
    const uint64_t last = ~uint64_t{0} >> (63 - (mx1 & 63));
    if (w0 == w1) return (row[w0] & first & last) == (first & last);
    if ((row[w0] & first) != first) return false;
    for (int w = w0 + 1; w < w1; w++)
        if (row[w] != ~uint64_t{0}) return false;
    return (row[w1] & last) == last;
}

bool CoverageMask::Covered(int x0, int y0, int x1, int y1) const {
    const int mx0 = x0 - left_, mx1 = x1 - left_;
    const int my0 = y0 - top_, my1 = y1 - top_;
    if (listed_ >= 0) {
        for (int i = 0; i < listed_; i++)
            if (listedX_[i] >= mx0 && listedX_[i] <= mx1 && listedY_[i] >= my0 &&
                listedY_[i] <= my1)
                return false;
        return true;
    }
    // Blocks wholly inside the box; pixels outside them are tested row by row.
    const int bx0 = (mx0 + 7) >> 3, bx1 = ((mx1 + 1) >> 3) - 1;
    const int by0 = (my0 + 7) >> 3, by1 = ((my1 + 1) >> 3) - 1;
    if (bx0 > bx1 || by0 > by1) {
        for (int my = my0; my <= my1; my++)
            if (!RowCovered(my, mx0, mx1)) return false;
        return true;
    }
    const uint64_t first = ~uint64_t{0} << (bx0 & 63);
    const uint64_t last = ~uint64_t{0} >> (63 - (bx1 & 63));
    const int w0 = bx0 >> 6, w1 = bx1 >> 6;
    for (int by = by0; by <= by1; by++) {
        const uint64_t* row = &blocks_[static_cast<size_t>(by) * blockWords_];
        if (w0 == w1) {
            if ((row[w0] & first & last) != (first & last)) return false;
            continue;
        }
        if ((row[w0] & first) != first) return false;
        for (int w = w0 + 1; w < w1; w++)
            if (row[w] != ~uint64_t{0}) return false;
        if ((row[w1] & last) != last) return false;
    }
    const int inner0 = bx0 * 8, inner1 = bx1 * 8 + 7;
    for (int my = my0; my <= my1; my++) {
        if (my < by0 * 8 || my > by1 * 8 + 7) {
            if (!RowCovered(my, mx0, mx1)) return false;
            continue;
        }
        if (mx0 < inner0 && !RowCovered(my, mx0, inner0 - 1)) return false;
        if (mx1 > inner1 && !RowCovered(my, inner1 + 1, mx1)) return false;
    }
    return true;
}
