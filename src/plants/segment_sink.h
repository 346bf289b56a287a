// The segments a drawing shows, gathered from the fast path's threads, for a vector picture.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

// A sink takes drawings of at most this many levels: every drawing the programs make.
constexpr int kMaxSinkDepth = 16;

// One segment as a line of the library draws it: its truncated end points and its colour.
struct ShownSegment {
    int x1, y1, x2, y2;
    int red, green, blue;
};

bool operator==(const ShownSegment& a, const ShownSegment& b);

// Where a segment stands in the plain recursion's drawing order: from the trunk down, the
// rank of each child among its parent's children drawn. A parent comes before its subtree,
// and a subtree before its later siblings, so the order is the places' lexical order.
struct SegmentPlace {
    int levels = 0;
    uint32_t rank[kMaxSinkDepth] = {};
};

bool operator<(const SegmentPlace& a, const SegmentPlace& b);

// Receives, from any thread, the segments that decide at least one pixel of a clip; a group
// is one picture of a drawing (a tray's cell). A segment that decides no pixel cannot show,
// so a group never holds more segments than its pixels, however many the plant grows. A
// clip drawn again, or one of its tiles, gives each segment once all the same.
class SegmentSink {
public:
    struct Entry {
        int group;
        SegmentPlace place;
        ShownSegment segment;
    };

    // Adds one clip's segments; safe from any thread.
    void Add(const std::vector<Entry>& entries);
    // Once every drawing into the sink has ended: group's segments in drawing order, each once.
    std::vector<ShownSegment> Group(int group);

private:
    void Sort();

    std::mutex mutex_;
    std::vector<Entry> entries_;
    bool sorted_ = true;
};
