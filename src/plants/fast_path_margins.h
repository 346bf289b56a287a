// The fast path's rounding margins, one for each row of the table in docs/fast-drawing.md.
#pragma once

// Per level, the error of sinf and cosf: a few units in the last place of values at most 1.
constexpr double kSineCosineError = 4e-7;
// Added to the reach's length margin, above the per-level errors summed over the levels.
constexpr double kLengthMarginSlack = 1e-6;
// An absolute pixel fraction for what is not proportional to a length or a coordinate.
constexpr double kPixelMargin = 1e-3;
// The bound on a segment's length grows by this factor a level, above float rounding.
constexpr double kLengthBoundSlack = 1 + 1e-5;
// The reach disc's radius grows by this factor, above the rounding of its sums.
constexpr double kDiscRadiusSlack = 1 + 1e-12;
