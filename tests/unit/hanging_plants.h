// Genomes that the fast path takes minutes or forever to draw: each of the first k chromosomes
// grows all k again at every level, and their outlines hold pixels no segment ever reaches.
#pragma once

#include "plants/plant.h"

// Chromosomes 0 to k-1 with the given lengthScale, turning by `turn` angle units (the odd ones
// the other way) and shifting the colour a little; the rest are childless stubs never reached.
inline Plant HangingPlant(int k, float lengthScale, float turn) {
    Plant p(Plant::Blank);
    for (int c = 0; c < kChromosomeCount; c++) {
        Plant::Chromosome& g = p.chromosomes[c];
        g.red = g.green = g.blue = 0;
        g.lengthScale = 0.25f;
        g.angle = 0.0f;
        g.children.clear();
        if (c >= k) continue;
        g.red = 9;
        g.green = -5;
        g.blue = 7;
        g.lengthScale = lengthScale;
        g.angle = c % 2 ? -turn : turn;
        for (int j = 0; j < k; j++) g.children.push_back(j);
    }
    return p;
}
