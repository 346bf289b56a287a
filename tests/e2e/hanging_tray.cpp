// Writes a tray file of plants that take the fast path minutes or forever to draw.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../unit/hanging_plants.h"
#include "trays/plant_tray.h"
#include "trays/tray_format.h"

// hanging-tray OUT.plt K LENGTHSCALE TURN all|some: with "all" every cell holds the hanging
// plant; with "some" only cells 0, 37 and 69 do and the others are random plants of seed 1.
int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: hanging-tray OUT.plt K LENGTHSCALE TURN all|some\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    const Plant hanging =
        HangingPlant(atoi(argv[2]), strtof(argv[3], nullptr), strtof(argv[4], nullptr));
    srand(1);
    PlantTray tray;
    const bool all = std::string(argv[5]) == "all";
    for (int i = 0; i < kPlantsPerTray; i++)
        if (all || i == 0 || i == 37 || i == 69) tray.plants[i] = hanging;
    const std::vector<unsigned char> bytes = TrayFileBytes(tray.plants);
    FILE* out = fopen(argv[1], "wb");
    if (!out) return 1;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return fclose(out) == 0 && written ? 0 : 1;
}
END_OF_MAIN()
