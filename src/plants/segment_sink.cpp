// Gathering the segments that show: one list for every thread, sorted into drawing order once.
#include "plants/segment_sink.h"

#include <algorithm>

bool operator==(const ShownSegment& a, const ShownSegment& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.red == b.red &&
           a.green == b.green && a.blue == b.blue;
}

// Compares only the first `levels` ranks of each place. A place that is a prefix of another comes
// first: {2} is before {2, 0}, and {2, 0} is before {3}, which puts a parent ahead of its subtree
// and the subtree ahead of the next sibling.
bool operator<(const SegmentPlace& a, const SegmentPlace& b) {
    return std::lexicographical_compare(a.rank, a.rank + a.levels, b.rank, b.rank + b.levels);
}

void SegmentSink::Add(const std::vector<Entry>& entries) {
    if (entries.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.insert(entries_.end(), entries.begin(), entries.end());
    sorted_ = false;
}

// Takes no lock itself: the caller must already hold mutex_, as Group does. Locking again here
// would deadlock, since std::mutex is not recursive.
void SegmentSink::Sort() {
    auto before = [](const Entry& a, const Entry& b) {
        return a.group != b.group ? a.group < b.group : a.place < b.place;
    };
    std::sort(entries_.begin(), entries_.end(), before);
    // Tiles of one clip and redrawn rounds see the same segment more than once.
    auto same = [&](const Entry& a, const Entry& b) { return !before(a, b) && !before(b, a); };
    // std::unique drops only neighbouring duplicates, so it relies on the sort above. Entries
    // count as the same by group and place alone; their segments are not compared.
    entries_.erase(std::unique(entries_.begin(), entries_.end(), same), entries_.end());
    sorted_ = true;
}

std::vector<ShownSegment> SegmentSink::Group(int group) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sorted_) Sort();
    // The binary search works because group is the first key of the sort. A group with no entries
    // gives an empty list.
    auto first = std::lower_bound(entries_.begin(), entries_.end(), group,
                                  [](const Entry& e, int g) { return e.group < g; });
    std::vector<ShownSegment> segments;
    for (auto e = first; e != entries_.end() && e->group == group; ++e)
        segments.push_back(e->segment);
    return segments;
}
