// The segments a sink gathers against the bitmap drawing: the same pixels, in drawing order.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "plants/fast_draw.h"
#include "plants/plain_walk.h"
#include "plants/segment_sink.h"
#include "test_support.h"
#include "trays/cell_box.h"
#include "trays/tray_drawing.h"
#include "trays/tray_layout.h"

namespace {

Plant RandomPlant(int seed) {
    srand(seed);
    return Plant();
}

// Many children that barely shrink: the cell fills and most segments are hidden.
Plant Bushy(int seed) {
    Plant p = RandomPlant(seed);
    for (Plant::Chromosome& c : p.chromosomes) {
        c.lengthScale = 0.9f + 0.09f * static_cast<float>(rand() % 1000) / 1000.0f;
        c.children = {rand() % kChromosomeCount, rand() % kChromosomeCount,
                      rand() % kChromosomeCount, rand() % kChromosomeCount};
    }
    return p;
}

// A child named twice: only its later copy can show.
Plant Repeated() {
    Plant p = RandomPlant(5);
    p.chromosomes[0].lengthScale = 0.75f;
    p.chromosomes[0].children = {1, 2, 1, 0};
    p.chromosomes[1].lengthScale = 0.6f;
    p.chromosomes[1].children = {2, 1};
    p.chromosomes[2].lengthScale = 0.5f;
    p.chromosomes[2].angle = 40.0f;
    p.chromosomes[2].children = {0, 2};
    return p;
}

// Every segment the plain recursion draws, in its order; the plants checked draw few.
constexpr size_t kMostPlainSegments = 2000000;
std::vector<ShownSegment> PlainSegments(const Plant& plant, int x, int y, int length,
                                        float minLength) {
    std::vector<ShownSegment> all;
    auto visit = [&](float fx, float fy, const Segment& s, const Plant::Chromosome&) {
        all.push_back({TruncateCoordinate(fx), TruncateCoordinate(fy), TruncateCoordinate(s.endX),
                       TruncateCoordinate(s.endY), s.red, s.green, s.blue});
        return all.size() < kMostPlainSegments;
    };
    EXPECT_TRUE(WalkPlantPlain(plant, x, y, length, minLength, kDrawDepth, visit));
    return all;
}

// True when every segment of part appears in whole in the same order.
bool InOrderWithin(const std::vector<ShownSegment>& part, const std::vector<ShownSegment>& whole) {
    size_t next = 0;
    for (const ShownSegment& s : whole)
        if (next < part.size() && part[next] == s) next++;
    return next == part.size();
}

// The side of the squares wide lines are replayed in; do_line's callback has no room for it.
int g_lineWidth = 1;

void PlotSquare(BITMAP* bitmap, int x, int y, int colour) {
    const int before = (g_lineWidth - 1) / 2, after = g_lineWidth - 1 - before;
    rectfill(bitmap, x - before, y - before, x + after, y + after, colour);
}

// Each segment as the library's line, or with its pixels grown to squares of lineWidth.
void Replay(BITMAP* bitmap, const std::vector<ShownSegment>& segments, int lineWidth = 1) {
    g_lineWidth = lineWidth;
    for (const ShownSegment& s : segments) {
        const int colour = makecol(s.red, s.green, s.blue);
        if (lineWidth == 1) {
            line(bitmap, s.x1, s.y1, s.x2, s.y2, colour);
        } else {
            do_line(bitmap, s.x1, s.y1, s.x2, s.y2, colour, PlotSquare);
        }
    }
}

struct Case {
    const char* name;
    std::vector<Plant> plants;
    // Only plants cheap to draw plainly are checked against the plain order.
    bool checkOrder;
};

std::vector<Case> Cases() {
    return {
        {"random", {RandomPlant(1), RandomPlant(2), RandomPlant(3), RandomPlant(4)}, true},
        {"repeated children", {Repeated()}, true},
        {"bushy", {Bushy(7), Bushy(8)}, false},
    };
}

}  // namespace

// A tray's cells into a sink, replayed line by line and framed, give the bitmap drawing's
// pixels; at several cell sizes and with rounds that stop tiles and draw them again.
TEST(SegmentSink, TrayCellsReplayAsTheBitmapDrawing) {
    struct Size {
        int cellSize;
        long firstRound;
    };
    for (const Case& c : Cases()) {
        for (const Size size : {Size{kCellSize, 0}, Size{kCellSize, 64}, Size{200, 1000}}) {
            const std::string name = std::string(c.name) + " at " + std::to_string(size.cellSize);
            std::vector<int> cells(c.plants.size());
            std::iota(cells.begin(), cells.end(), 3);
            const int width = kColumns * size.cellSize, height = kRows * size.cellSize;
            TestBitmap drawn(width, height), replayed(width, height);
            DrawTrayCells(drawn, size.cellSize, cells, c.plants, nullptr, size.firstRound);
            SegmentSink sink;
            DrawTrayCells(DrawTarget(&sink, 0, width, height), size.cellSize, cells, c.plants,
                          nullptr, size.firstRound);
            for (size_t k = 0; k < cells.size(); k++) {
                const CellBox cell =
                    CellAt(cells[k] % kColumns, cells[k] / kColumns, size.cellSize);
                const std::vector<ShownSegment> shown = sink.Group(static_cast<int>(k));
                EXPECT_FALSE(shown.empty()) << name;
                EXPECT_LE(static_cast<long>(shown.size()), static_cast<long>(cell.size) * cell.size)
                    << name;
                ClipToCell(replayed, cell);
                Replay(replayed, shown);
                FrameCell(replayed, cell);
                if (c.checkOrder) {
                    EXPECT_TRUE(
                        InOrderWithin(shown, PlainSegments(c.plants[k], cell.rootX, cell.rootY,
                                                           cell.trunkLength, cell.minLength)))
                        << name << ", cell " << k;
                }
            }
            set_clip_rect(replayed, 0, 0, width - 1, height - 1);
            EXPECT_EQ(DifferingPixels(drawn, replayed), 0) << name;
            EXPECT_TRUE(sink.Group(static_cast<int>(cells.size())).empty()) << name;
        }
    }
}

// Wide lines in colours of their own by chromosome (a pedigree's provenance): the sink's
// segments come in those colours, and their squares give the bitmap's pixels.
TEST(SegmentSink, PaintedWideLinesReplayAsTheBitmapDrawing) {
    std::vector<int> paint;
    for (int c = 0; c < kChromosomeCount; c++)
        paint.insert(paint.end(), {c % 2 ? 255 : 0, 0, c % 3 ? 255 : 0});
    for (const Case& c : Cases()) {
        for (const int lineWidth : {2, 3}) {
            const std::string name = std::string(c.name) + ", lines " + std::to_string(lineWidth);
            TestBitmap drawn(800, 600), replayed(800, 600);
            DrawTarget bitmap(drawn.bmp);
            bitmap.paint = paint.data();
            DrawPlantFast(bitmap, c.plants[0], 400, 450, 60, 1.5f, kDrawDepth, nullptr, lineWidth);
            SegmentSink sink;
            DrawTarget segments(&sink, 0, 800, 600);
            segments.paint = paint.data();
            DrawPlantFast(segments, c.plants[0], 400, 450, 60, 1.5f, kDrawDepth, nullptr,
                          lineWidth);
            const std::vector<ShownSegment> shown = sink.Group(0);
            ASSERT_FALSE(shown.empty()) << name;
            for (const ShownSegment& s : shown)
                EXPECT_EQ(s.green, 0) << name << ": a segment in its own colour";
            Replay(replayed, shown, lineWidth);
            EXPECT_EQ(DifferingPixels(drawn, replayed), 0) << name;
        }
    }
}

// One plant over a whole view, drawn in tiles on several threads, and zoomed far in.
TEST(SegmentSink, ViewReplaysAsTheBitmapDrawing) {
    struct View {
        const char* name;
        int x, y, length;
        // Zoomed in, even a small plant draws too many segments to list plainly.
        bool checkOrder;
    };
    const View views[] = {{"enlarged", 400, 450, 60, true}, {"zoomed", 320, 5020, 9600, false}};
    for (const Case& c : Cases()) {
        for (const View& v : views) {
            const std::string name = std::string(c.name) + ", " + v.name;
            TestBitmap drawn(800, 600), replayed(800, 600);
            DrawPlantFast(drawn, c.plants[0], v.x, v.y, v.length, 1.5f, kDrawDepth);
            SegmentSink sink;
            DrawPlantFast(DrawTarget(&sink, 0, 800, 600), c.plants[0], v.x, v.y, v.length, 1.5f,
                          kDrawDepth);
            const std::vector<ShownSegment> shown = sink.Group(0);
            EXPECT_LE(static_cast<long>(shown.size()), 800L * 600) << name;
            Replay(replayed, shown);
            EXPECT_EQ(DifferingPixels(drawn, replayed), 0) << name;
            if (c.checkOrder && v.checkOrder) {
                EXPECT_TRUE(
                    InOrderWithin(shown, PlainSegments(c.plants[0], v.x, v.y, v.length, 1.5f)))
                    << name;
            }
        }
    }
}
