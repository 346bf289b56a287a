// Writes the trays a seed gives, as the program's own random code makes them: the reference
// for what a run started at a known clock holds.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "plants/plant.h"
#include "trays/plant_tray.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"

static bool Write(const std::string& name, const std::vector<Plant>& plants) {
    const std::vector<unsigned char> bytes = TrayFileBytes(plants);
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// random-trays SEED DIR: DIR/Tray0.plt to Tray9.plt of start-up's ten trays, then, after the
// clipboard, DIR/Refill.plt of the next 70 random plants, as a refill makes them.
int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: random-trays SEED DIR\n");
        return 2;
    }
    srand(static_cast<unsigned>(strtoul(argv[1], nullptr, 10)));
    const std::string dir = argv[2];
    bool written = true;
    for (int t = 0; t < kTrayCount; t++) {
        const PlantTray tray;
        written = Write(dir + "/Tray" + std::to_string(t) + ".plt", tray.plants) && written;
    }
    const Plant clipboard;
    const PlantTray refill;
    written = Write(dir + "/Refill.plt", refill.plants) && written;
    return written ? 0 : 1;
}
