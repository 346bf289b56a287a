// Hand-made plants and trays for tests: every chromosome starts as a short, childless stub.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "plants/plant.h"
#include "test_support.h"
#include "trays/plant_tray.h"
#include "trays/tray_size.h"

// 64 chromosomes with lengthScale 0.25, angle -48, colour changes -64 and no children (what a
// source of zeros makes); tests set the fields of the few chromosomes they use.
inline Plant BarePlant() {
    ConstantSource zeros(0);
    return Plant();
}

inline std::vector<Plant> BareTray() {
    return std::vector<Plant>(kPlantsPerTray, BarePlant());
}

// A tray of bare plants with plant i's trunk turned by i, so that the plants can be told apart.
inline PlantTray NumberedBareTray() {
    PlantTray tray;
    tray.plants = BareTray();
    for (int i = 0; i < kPlantsPerTray; i++)
        tray.plants[i].chromosomes[0].angle = static_cast<float>(i);
    return tray;
}

// Makes plants[index] a bare plant whose last chromosome, which its trunk never reaches, lists
// so many children that the tray's file is kMaxTrayFileBytes long to the byte: the largest
// tray the reader takes, of which nothing more is drawn than of a bare plant.
inline void FillTrayToTheLimit(std::vector<Plant>* plants, int index) {
    Plant& plant = (*plants)[static_cast<size_t>(index)];
    plant = BarePlant();
    const int64_t left = kMaxTrayFileBytes - TrayFileSize(*plants);
    plant.chromosomes[kChromosomeCount - 1].children.assign(static_cast<size_t>(left / 4), 0);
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

// Where a user zooming into the plant's detail points: of the lit pixels, the first or the
// last in reading order (a branch's tip or the lowest stem) or the one nearest the centre.
enum class Aim { kFirst, kLast, kCentre };

inline std::pair<int, int> PointAt(BITMAP* picture, Aim aim) {
    const std::vector<std::pair<int, int>> lit = LitPixels(picture);
    if (lit.empty()) return {picture->w / 2, picture->h / 2};
    if (aim == Aim::kFirst) return lit.front();
    if (aim == Aim::kLast) return lit.back();
    std::pair<int, int> best = lit[0];
    long bestDistance = -1;
    for (const auto& p : lit) {
        const long dx = p.first - picture->w / 2, dy = p.second - picture->h / 2;
        if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
            best = p;
            bestDistance = dx * dx + dy * dy;
        }
    }
    return best;
}
