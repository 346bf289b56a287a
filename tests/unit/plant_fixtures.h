// Hand-made plants for drawing tests: every chromosome starts as a short, childless stub.
#pragma once

#include <initializer_list>

#include "plant.h"
#include "test_support.h"

// 64 chromosomes with lengthScale 0.25, angle -48, colour changes -64 and no children;
// tests set the fields of the few chromosomes they draw.
inline Plant StubPlant() {
    ConstantSource zeros(0);
    return Plant();
}

inline void SetGene(Plant& p, int index, float lengthScale, float angle, int red, int green,
                    int blue, std::initializer_list<int> children) {
    Plant::Chromosome& c = p.chromosomes[index];
    c.lengthScale = lengthScale;
    c.angle = angle;
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.children = children;
}

// The set of pixels that are not black, as "x,y" strings, for readable failures.
inline std::vector<std::pair<int, int>> LitPixels(BITMAP* b) {
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) != 0) lit.push_back({x, y});
    return lit;
}
