// Random genomes and the plain recursive drawing that every faster path must match.
#include "plants/plant.h"

#include <allegro.h>

#include <cmath>
#include <cstring>

#include "plants/fast_draw.h"
#include "plants/plain_walk.h"
#include "plants/random_source.h"
#include "plants/segment.h"

// The source gives 0 to 32767, so the result runs from 0 to 32767/32768 and never reaches 1: a
// product truncated to int stays below its factor.
double kw_rand() {
    return kw_source() / 32768.0;
}

// Source value 0 gives -1 and 16383 gives 0, but 32767 gives about 1.00006, just over 1. Times 64
// that still truncates to 64, so the colour steps span -64 to 64.
double kw_rand2() {
    return kw_source() / 16383.0 - 1.0;
}

// The draws happen in this exact order; breeding and saved seeds depend on it.
Plant::Chromosome::Chromosome() {
    // Assigned in the body because member initialisers would run in declaration order and give red
    // the first draw.
    lengthScale = static_cast<float>(kw_rand() * 0.75 + 0.25);
    angle = static_cast<float>(kw_rand2() * 48.0);
    red = static_cast<int>(kw_rand2() * 64.0);
    green = static_cast<int>(kw_rand2() * 64.0);
    blue = static_cast<int>(kw_rand2() * 64.0);
    // A draw of 0.5 gives 3 children; the largest draw gives 5, never 6.
    const int count = static_cast<int>(kw_rand() * (kMaxRandomChildren + 1));
    children.reserve(count);
    // Indices run from 0 to 63 and may repeat or name this very chromosome; only the depth and
    // length limits end such a cycle.
    for (int i = 0; i < count; i++) children.push_back(static_cast<int>(kw_rand() * 64.0));
}

Plant::Chromosome::Chromosome(BlankTag)
    : red(0), green(0), blue(0), lengthScale(0.0f), angle(0.0f) {}

// do_line hands its callback only the bitmap and the colour.
static thread_local int t_lineWidth = 1;

// Width 4 puts 1 pixel before the point and 2 after it: x - 1 to x + 2, both ends drawn by
// rectfill.
static void PlotSquare(BITMAP* bitmap, int x, int y, int colour) {
    const int before = (t_lineWidth - 1) / 2;
    rectfill(bitmap, x - before, y - before, x - before + t_lineWidth - 1,
             y - before + t_lineWidth - 1, colour);
}

bool LineVisit::operator()(float x, float y, const Segment& s, const Plant::Chromosome&) const {
    const int x1 = TruncateCoordinate(x), y1 = TruncateCoordinate(y);
    const int x2 = TruncateCoordinate(s.endX), y2 = TruncateCoordinate(s.endY);
    const int colour = makecol(s.red, s.green, s.blue);
    if (lineWidth <= 1) {
        line(bitmap, x1, y1, x2, y2, colour);
    } else {
        // Set before each wide line, as the callback reads it; being per thread, it lets threads
        // draw different widths at once.
        t_lineWidth = lineWidth;
        do_line(bitmap, x1, y1, x2, y2, colour, PlotSquare);
    }
    // Never stops the walk, so the callers can ignore the walk's result.
    return true;
}

void Plant::Chromosome::Draw(BITMAP* bitmap, float x, float y, float length, float parentAngle,
                             int parentRed, int parentGreen, int parentBlue, float minLength,
                             int depth, const Plant* plant) const {
    LineVisit visit{bitmap};
    WalkPlain(*plant, *this, x, y, length, parentAngle, parentRed, parentGreen, parentBlue,
              minLength, depth, visit);
}

Plant::Plant() {
    // Built one by one so that each chromosome takes its own draws, in index order.
    chromosomes.reserve(kChromosomeCount);
    for (int i = 0; i < kChromosomeCount; i++) chromosomes.emplace_back();
}

Plant::Plant(BlankTag) : chromosomes(kChromosomeCount, Chromosome(Blank)) {}

void Plant::Draw(BITMAP* bitmap, int x, int y, int length, float minLength, int depth,
                 int lineWidth) const {
    if (CanDrawFast(bitmap, depth)) {
        DrawPlantFast(bitmap, *this, x, y, length, minLength, depth, nullptr, lineWidth);
    } else {
        DrawPlantPlain(bitmap, *this, x, y, length, minLength, depth, lineWidth);
    }
}

void DrawPlantPlain(BITMAP* bitmap, const Plant& plant, int x, int y, int length, float minLength,
                    int depth, int lineWidth) {
    LineVisit visit{bitmap, lineWidth};
    WalkPlantPlain(plant, x, y, length, minLength, depth, visit);
}

// Floats compare by bit pattern, so a NaN read from a file equals itself.
static bool SameBits(float a, float b) {
    // Zero and minus zero differ here, though == would call them equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool operator==(const Plant::Chromosome& a, const Plant::Chromosome& b) {
    // The order of the children counts too, as it decides which subtree is painted over which.
    return a.red == b.red && a.green == b.green && a.blue == b.blue &&
           SameBits(a.lengthScale, b.lengthScale) && SameBits(a.angle, b.angle) &&
           a.children == b.children;
}

bool operator==(const Plant& a, const Plant& b) {
    return a.chromosomes == b.chromosomes;
}
