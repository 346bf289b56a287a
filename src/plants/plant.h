// A plant: its genome of 64 chromosomes, their random creation and their drawing.
#pragma once

#include <vector>

struct BITMAP;

// Random values over the program's source: r / 32768 and r / 16383 - 1.
double kw_rand();
double kw_rand2();

constexpr int kChromosomeCount = 64;
constexpr int kMaxRandomChildren = 5;

// 256 angle units to a full turn; this single-precision constant turns units into radians.
constexpr float kRadiansPerAngleUnit = 0.02454369f;

// Colour of the root point every plant grows from.
constexpr int kRootRed = 0;
constexpr int kRootGreen = 192;
constexpr int kRootBlue = 0;

class Plant {
public:
    // Picks the constructors that draw nothing: a plant or chromosome that is only a place
    // to read or copy another into. Every random number the program takes belongs to a
    // command, so nothing else may take one.
    enum BlankTag { Blank };

    class Chromosome {
    public:
        // A random chromosome; draws 6 + (child count) source values. Never a placeholder:
        // that is Chromosome(Plant::Blank).
        Chromosome();
        // All zero, no children; draws nothing.
        explicit Chromosome(BlankTag);

        // Draws this segment and then, child after child, every subtree below it.
        void Draw(BITMAP* bitmap, float x, float y, float length, float parentAngle, int parentRed,
                  int parentGreen, int parentBlue, float minLength, int depth,
                  const Plant* plant) const;

        int red;
        int green;
        int blue;
        float lengthScale;
        float angle;
        std::vector<int> children;
    };

    // A plant of 64 random chromosomes, made from chromosome 0 up: about 600 draws. Never a
    // placeholder: that is Plant(Plant::Blank).
    Plant();
    // 64 blank chromosomes; draws nothing.
    explicit Plant(BlankTag);

    // Draws the plant from chromosome 0 with its root at (x, y): the same pixels as the
    // plain recursion, by the fast path where it applies; lines lineWidth pixels wide.
    void Draw(BITMAP* bitmap, int x, int y, int length, float minLength, int depth,
              int lineWidth = 1) const;

    std::vector<Chromosome> chromosomes;
};

// The plain recursion from chromosome 0, one line per segment: the reference drawing.
// Lines wider than one pixel grow each pixel of the library's line to a square of lineWidth,
// (lineWidth - 1) / 2 pixels up and left of it.
void DrawPlantPlain(BITMAP* bitmap, const Plant& plant, int x, int y, int length, float minLength,
                    int depth, int lineWidth = 1);

bool operator==(const Plant::Chromosome& a, const Plant::Chromosome& b);
bool operator==(const Plant& a, const Plant& b);
inline bool operator!=(const Plant& a, const Plant& b) {
    return !(a == b);
}
