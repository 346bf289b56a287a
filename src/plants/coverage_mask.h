// One bit per pixel of a clip rectangle: which pixels a later segment has already decided.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels (x, y) of a box that also keep sumLow <= x + y <= sumHigh and
// differenceLow <= x - y <= differenceHigh: an octagon with sides every eighth of a turn.
struct PixelOctagon {
    int x0, y0, x1, y1;
    int sumLow, sumHigh;
    int differenceLow, differenceHigh;
};

// Pixels are given in bitmap coordinates; the mask covers [left, right) x [top, bottom).
// Row bits answer single pixels and runs of a row. Threads draw with masks side by side in
// one array; a line of its own keeps one thread's writes from slowing another's reads.
class alignas(64) CoverageMask {
public:
    void Reset(int left, int top, int right, int bottom);

    // Marks the pixel; true when it was not marked before.
    bool Mark(int x, int y) {
        const int mx = x - left_;
        const int my = y - top_;
        uint64_t& word = rows_[static_cast<size_t>(my) * rowWords_ + (mx >> 6)];
        const uint64_t bit = uint64_t{1} << (mx & 63);
        if (word & bit) return false;
        word |= bit;
        if (--unmarked_ <= kListedPixels) NoteFewLeft(mx, my);
        return true;
    }

    // True when every pixel of the octagon, whose box lies inside the mask, is marked.
    bool Covered(const PixelOctagon& shape);

private:
    // Once this few pixels are left unmarked, boxes are tested against a list of them.
    static constexpr int kListedPixels = 64;

    void NoteFewLeft(int mx, int my);
    bool Marked(int mx, int my) const {
        return rows_[static_cast<size_t>(my) * rowWords_ + (mx >> 6)] >> (mx & 63) & 1;
    }
    // The first unmarked column of bits mx0..mx1 inclusive of one row, or -1.
    int RowOpening(int my, int mx0, int mx1) const;
    // Remembers an unmarked pixel found inside an octagon; false, for the caller to return.
    bool Open(int mx, int my) {
        witnessX_ = mx;
        witnessY_ = my;
        return false;
    }

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int rowWords_ = 0;
    std::vector<uint64_t> rows_;
    long unmarked_ = 0;
    // The last unmarked pixel an octagon was found to hold, or -1: neighbouring subtrees
    // overlap, so it often answers the next test at once.
    int witnessX_ = -1, witnessY_ = -1;
    // The unmarked pixels once there are few, or -1 before.
    int listed_ = -1;
    int listedX_[kListedPixels], listedY_[kListedPixels];
};
