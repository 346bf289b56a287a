// Random genomes and the plain recursive drawing that every faster path must match.
#include "plants/plant.h"

#include <allegro.h>

#include <cmath>
#include <cstring>

#include "plants/fast_draw.h"
#include "plants/plain_walk.h"
#include "plants/random_source.h"
#include "plants/segment.h"

double kw_rand() {
    return kw_source() / 32768.0;
}

double kw_rand2() {
    return kw_source() / 16383.0 - 1.0;
}

// The draws happen in this exact order; breeding and saved seeds depend on it.
Plant::Chromosome::Chromosome() {
    lengthScale = static_cast<float>(kw_rand() * 0.75 + 0.25);
    angle = static_cast<float>(kw_rand2() * 48.0);
    red = static_cast<int>(kw_rand2() * 64.0);
    green = static_cast<int>(kw_rand2() * 64.0);
    blue = static_cast<int>(kw_rand2() * 64.0);
    const int count = static_cast<int>(kw_rand() * (kMaxRandomChildren + 1));
    children.reserve(count);
    for (int i = 0; i < count; i++) children.push_back(static_cast<int>(kw_rand() * 64.0));
}

Plant::Chromosome::Chromosome(BlankTag)
    : red(0), green(0), blue(0), lengthScale(0.0f), angle(0.0f) {}

bool LineVisit::operator()(float x, float y, const Segment& s, const Plant::Chromosome&) const {
    line(bitmap, TruncateCoordinate(x), TruncateCoordinate(y), TruncateCoordinate(s.endX),
         TruncateCoordinate(s.endY), makecol(s.red, s.green, s.blue));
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
    chromosomes.reserve(kChromosomeCount);
    for (int i = 0; i < kChromosomeCount; i++) chromosomes.emplace_back();
}

Plant::Plant(BlankTag) : chromosomes(kChromosomeCount, Chromosome(Blank)) {}

void Plant::Draw(BITMAP* bitmap, int x, int y, int length, float minLength, int depth) const {
    if (CanDrawFast(bitmap, depth)) {
        DrawPlantFast(bitmap, *this, x, y, length, minLength, depth);
    } else {
        DrawPlantPlain(bitmap, *this, x, y, length, minLength, depth);
    }
}

void DrawPlantPlain(BITMAP* bitmap, const Plant& plant, int x, int y, int length, float minLength,
                    int depth) {
    LineVisit visit{bitmap};
    WalkPlantPlain(plant, x, y, length, minLength, depth, visit);
}

// Floats compare by bit pattern, so a NaN read from a file equals itself.
static bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool operator==(const Plant::Chromosome& a, const Plant::Chromosome& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue &&
           SameBits(a.lengthScale, b.lengthScale) && SameBits(a.angle, b.angle) &&
           a.children == b.children;
}

bool operator==(const Plant& a, const Plant& b) {
    return a.chromosomes == b.chromosomes;
}
