// Where a drawing goes: the pixels of a bitmap, or the segments that show, into a sink.
#pragma once

struct BITMAP;
class SegmentSink;

// A bitmap takes the pixels as the library's lines leave them; a sink takes, in their
// place, every segment that decides at least one of those pixels, under `group`, for a
// picture of width x height whose pixels are never written.
struct DrawTarget {
    BITMAP* bitmap = nullptr;
    SegmentSink* sink = nullptr;
    int group = 0;
    int width = 0, height = 0;
    // When given, chromosome c's segments are drawn in red, green and blue paint[3c] to
    // paint[3c + 2] instead of their own colours (which their children still grow from).
    const int* paint = nullptr;

    // Implicit, so that a bitmap is a target wherever one is asked for.
    DrawTarget(BITMAP* pixels) : bitmap(pixels) {}  // NOLINT
    DrawTarget(SegmentSink* segments, int groupOf, int widthOf, int heightOf)
        : sink(segments), group(groupOf), width(widthOf), height(heightOf) {}
};
