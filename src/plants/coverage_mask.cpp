// The coverage mask's bookkeeping and its box test.
#include "plants/coverage_mask.h"

#include <algorithm>

namespace {

bool Inside(const PixelOctagon& shape, int x, int y) {
    return x >= shape.x0 && x <= shape.x1 && y >= shape.y0 && y <= shape.y1 &&
           x + y >= shape.sumLow && x + y <= shape.sumHigh && x - y >= shape.differenceLow &&
           x - y <= shape.differenceHigh;
}

// Bits lo..hi inclusive of a word, for 0 <= lo <= hi <= 63.
inline uint64_t Bits(int lo, int hi) {
    return (~uint64_t{0} << lo) & (~uint64_t{0} >> (63 - hi));
}

}  // namespace

void CoverageMask::Reset(int left, int top, int right, int bottom) {
    left_ = left;
    top_ = top;
    width_ = std::max(0, right - left);
    height_ = std::max(0, bottom - top);
    rowWords_ = (width_ + 63) / 64;
    rows_.assign(static_cast<size_t>(rowWords_) * height_, 0);
    unmarked_ = static_cast<long>(width_) * height_;
    listed_ = -1;
    witnessX_ = witnessY_ = -1;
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
            if (Marked(x, y)) continue;
            listedX_[listed_] = x;
            listedY_[listed_] = y;
            listed_++;
        }
    }
}

int CoverageMask::RowOpening(int my, int mx0, int mx1) const {
    const uint64_t* row = &rows_[static_cast<size_t>(my) * rowWords_];
    int w = mx0 >> 6;
    const int w1 = mx1 >> 6;
    const uint64_t first = ~uint64_t{0} << (mx0 & 63);
    const uint64_t last = ~uint64_t{0} >> (63 - (mx1 & 63));
    uint64_t open;
    if (w == w1) {
        open = ~row[w] & first & last;
    } else {
        open = ~row[w] & first;
        while (!open && ++w < w1) open = ~row[w];
        if (!open) open = ~row[w1] & last;
    }
    return open ? 64 * w + __builtin_ctzll(open) : -1;
}

bool CoverageMask::Covered(const PixelOctagon& shape) {
    // A pixel is only ever marked, never cleared, so the witness answers exactly when it is
    // inside and still unmarked; otherwise the full test below decides.
    if (witnessX_ >= 0 && Inside(shape, witnessX_ + left_, witnessY_ + top_) &&
        !Marked(witnessX_, witnessY_))
        return false;
    if (listed_ >= 0) {
        for (int i = 0; i < listed_; i++)
            if (Inside(shape, listedX_[i] + left_, listedY_[i] + top_))
                return Open(listedX_[i], listedY_[i]);
        return true;
    }
    // Each row of the octagon is a run of pixels between its left and right sides, in
    // mask columns; the box lies inside the mask, so every run does too. The fast path
    // clamps every side to within 2^30 + 1 of the origin, so these sums stay inside an int.
    const int sumLow = shape.sumLow - left_, sumHigh = shape.sumHigh - left_;
    const int differenceLow = shape.differenceLow - left_;
    const int differenceHigh = shape.differenceHigh - left_;
    const int x0 = shape.x0 - left_, x1 = shape.x1 - left_;
    if (rowWords_ == 1) {
        // Masks at most 64 pixels wide, such as a tray cell's tiles: one word per row.
        // Most rows are marked across the whole box, which needs no diagonal sides.
        const uint64_t* row = rows_.data();
        const uint64_t box = Bits(x0, x1);
        for (int y = shape.y0; y <= shape.y1; y++) {
            uint64_t open = ~row[y - top_] & box;
            if (!open) continue;
            const int lo = std::max({x0, sumLow - y, differenceLow + y});
            const int hi = std::min({x1, sumHigh - y, differenceHigh + y});
            if (lo > hi) continue;
            open &= Bits(lo, hi);
            if (open) return Open(__builtin_ctzll(open), y - top_);
        }
        return true;
    }
    for (int y = shape.y0; y <= shape.y1; y++) {
        const int lo = std::max({x0, sumLow - y, differenceLow + y});
        const int hi = std::min({x1, sumHigh - y, differenceHigh + y});
        if (lo > hi) continue;
        const int column = RowOpening(y - top_, lo, hi);
        if (column >= 0) return Open(column, y - top_);
    }
    return true;
}
