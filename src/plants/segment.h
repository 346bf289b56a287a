// One step of a plant's growth: the arithmetic that turns a chromosome into a line segment.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>

#include "plants/plant.h"

// End points further than this from the origin are never drawn; no plant the
// program breeds comes near it, and it keeps every float-to-int conversion defined.
constexpr float kMaxCoordinate = 16777216.0f;

struct Segment {
    float endX, endY;
    float length;
    float angle;
    int red, green, blue;
    // The direction the end point was formed with, for bounds on what grows from it.
    float sine, cosine;
};

inline int ClampComponent(int64_t value) {
    return value < 0 ? 0 : value > 255 ? 255 : static_cast<int>(value);
}

// Truncation toward zero of a coordinate already known to be in range.
inline int TruncateCoordinate(float v) {
    assert(std::fabs(v) <= kMaxCoordinate && "coordinate out of range");
    return static_cast<int>(v);
}

inline bool CoordinateInRange(float v) {
    return std::fabs(v) <= kMaxCoordinate;
}

// Grows the segment of chromosome c from its parent's tip; false when nothing is drawn
// there and the subtree below is not followed either. Sums and products are formed
// in double precision and rounded to float exactly where the value is kept.
inline bool GrowSegment(const Plant::Chromosome& c, float x, float y, float length, float angle,
                        int red, int green, int blue, float minLength, int depth, Segment* s) {
    if (depth <= 0) return false;
    const double p = static_cast<double>(length) * static_cast<double>(c.lengthScale);
    // Unordered (NaN) compares false, which ends the branch as well.
    if (!(p > minLength)) return false;
    s->length = static_cast<float>(p);
    s->angle = static_cast<float>(static_cast<double>(angle) + static_cast<double>(c.angle));
    s->red = ClampComponent(static_cast<int64_t>(red) + c.red);
    s->green = ClampComponent(static_cast<int64_t>(green) + c.green);
    s->blue = ClampComponent(static_cast<int64_t>(blue) + c.blue);
    const float radians = static_cast<float>(static_cast<double>(s->angle) *
                                             static_cast<double>(kRadiansPerAngleUnit));
    s->sine = sinf(radians);
    s->cosine = cosf(radians);
    s->endX = static_cast<float>(static_cast<double>(x) +
                                 static_cast<double>(s->sine) * static_cast<double>(s->length));
    s->endY = static_cast<float>(static_cast<double>(y) -
                                 static_cast<double>(s->cosine) * static_cast<double>(s->length));
    return CoordinateInRange(x) && CoordinateInRange(y) && CoordinateInRange(s->endX) &&
           CoordinateInRange(s->endY);
}
