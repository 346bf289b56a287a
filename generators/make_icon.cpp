// Draws the menu icon, SIZE x SIZE pixels: one of the program's own plants on a dark tile.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/atomic_file.h"
#include "pictures/png_writer.h"
#include "plants/plant.h"

namespace {

// Drawn this many times larger and averaged down, so the branches come out smooth.
constexpr int kSupersample = 4;
constexpr unsigned kIconSeed = 20261222;
constexpr int kIconPlantIndex = 43;
constexpr int kTrialSide = 512;
constexpr int kTrialLength = 60;
constexpr int kDepth = 16;
// The plant fills this share of the tile's side.
constexpr double kFill = 0.86;

struct Box {
    int left, top, right, bottom;
    int lit;
};

// The drawn pixels' bounds and count on a cleared bitmap.
Box Measure(BITMAP* picture) {
    Box box = {picture->w, picture->h, -1, -1, 0};
    for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++) {
            if (getpixel(picture, x, y) == 0) continue;
            box.lit++;
            if (x < box.left) box.left = x;
            if (x > box.right) box.right = x;
            if (y < box.top) box.top = y;
            if (y > box.bottom) box.bottom = y;
        }
    return box;
}

// One plant of a fixed run of random ones, picked by eye: branching that still reads at 48
// pixels. Measured at a trial size for its bounds.
Plant IconPlant(BITMAP* trial, Box* box) {
    srand(kIconSeed);
    Plant plant;
    for (int i = 0; i < kIconPlantIndex; i++) plant = Plant();
    clear_bitmap(trial);
    plant.Draw(trial, kTrialSide / 2, kTrialSide * 3 / 4, kTrialLength, 1.0f, kDepth);
    *box = Measure(trial);
    return plant;
}

// A dark tile, a little lighter towards the ground.
void DrawTile(BITMAP* big) {
    for (int y = 0; y < big->h; y++) {
        const int shade = 12 + 28 * y / big->h;
        hline(big, 0, y, big->w - 1, makecol(shade / 2, shade, shade / 2));
    }
}

// The plant drawn several times a few pixels apart, for branches thick enough to read.
void DrawThick(BITMAP* big, const Plant& plant, int x, int y, int length, int width) {
    for (int dy = 0; dy < width; dy++)
        for (int dx = 0; dx < width; dx++)
            plant.Draw(big, x + dx - width / 2, y + dy - width / 2, length, 1.0f, kDepth);
}

BITMAP* AverageDown(BITMAP* big, int factor) {
    BITMAP* small = create_bitmap(big->w / factor, big->h / factor);
    for (int y = 0; y < small->h; y++)
        for (int x = 0; x < small->w; x++) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < factor; j++)
                for (int i = 0; i < factor; i++) {
                    const int c = getpixel(big, x * factor + i, y * factor + j);
                    r += getr(c);
                    g += getg(c);
                    b += getb(c);
                }
            const int n = factor * factor;
            putpixel(small, x, y, makecol(r / n, g / n, b / n));
        }
    return small;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make-icon SIZE OUT.png (SIZE from 16 to 1024)\n");
        return 2;
    }
    // No display is needed: everything is drawn into memory bitmaps.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(32);

    BITMAP* trial = create_bitmap(kTrialSide, kTrialSide);
    Box box;
    const Plant plant = IconPlant(trial, &box);
    destroy_bitmap(trial);

    // Drawing scales with the trunk length about the root, so the trial's bounds say how
    // long a trunk fills the tile and where its root goes to centre the plant.
    const int side = size * kSupersample;
    const double boxSide = std::max(box.right - box.left, box.bottom - box.top) + 1;
    const double scale = kFill * side / boxSide;
    const int length = static_cast<int>(kTrialLength * scale);
    const double centreX = (box.left + box.right) / 2.0 - kTrialSide / 2;
    const double centreY = (box.top + box.bottom) / 2.0 - kTrialSide * 3 / 4;
    const int rootX = static_cast<int>(side / 2 - centreX * scale);
    const int rootY = static_cast<int>(side / 2 - centreY * scale);

    BITMAP* big = create_bitmap(side, side);
    DrawTile(big);
    // Branches about one pixel wide at 128 and below, wider in the larger icons.
    const int width = kSupersample * std::max(1, size / 128);
    DrawThick(big, plant, rootX, rootY, length, width);
    BITMAP* icon = AverageDown(big, kSupersample);
    destroy_bitmap(big);

    std::string error;
    const bool written = WriteFileAtomically(
        argv[2], [&](int fd, std::string* why) { return WritePng(icon, fd, why); }, &error);
    destroy_bitmap(icon);
    if (!written) {
        std::fprintf(stderr, "make-icon: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
END_OF_MAIN()
