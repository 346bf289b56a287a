// The coverage mask's bookkeeping and its box test.
#include "coverage_mask.h"

#include <algorithm>

void CoverageMask::Reset(int left, int top, int right, int bottom) {
    left_ = left;
    top_ = top;
    width_ = std::max(0, right - left);
    height_ = std::max(0, bottom - top);
    rowWords_ = (width_ + 63) / 64;
    rows_.assign(static_cast<size_t>(rowWords_) * height_, 0);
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

bool CoverageMask::Covered(const PixelOctagon& shape) const {
    const int my0 = shape.y0 - top_, my1 = shape.y1 - top_;
    if (listed_ >= 0) {
        for (int i = 0; i < listed_; i++) {
            const int x = listedX_[i] + left_, y = listedY_[i] + top_;
            if (x >= shape.x0 && x <= shape.x1 && y >= shape.y0 && y <= shape.y1 &&
                x + y >= shape.sumLow && x + y <= shape.sumHigh && x - y >= shape.differenceLow &&
                x - y <= shape.differenceHigh)
                return false;
        }
        return true;
    }
    // Each row of the octagon is a run of pixels between its left and right sides.
    // The sides are taken in 64 bits: an octagon's sums may lie near the ends of an int.
    for (int my = my0; my <= my1; my++) {
        const int64_t y = my + top_;
        const int64_t left =
            std::max<int64_t>({shape.x0, shape.sumLow - y, shape.differenceLow + y});
        const int64_t right =
            std::min<int64_t>({shape.x1, shape.sumHigh - y, shape.differenceHigh + y});
        if (left <= right &&
            !RowCovered(my, static_cast<int>(left - left_), static_cast<int>(right - left_)))
            return false;
    }
    return true;
}
