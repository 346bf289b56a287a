// Writes the fuzz targets' seed inputs: tray files made by the program's own code (random,
// bred, odd values, cut short, with bytes after the records) and single plants from them.
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "codes/plant_code.h"
#include "draw_input.h"
#include "pictures/plant_picture.h"
#include "plants/breeding.h"
#include "trays/tray_format.h"
#include "trays/tray_layout.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::vector<Plant> RandomTray(int seed) {
    srand(seed);
    return std::vector<Plant>(kPlantsPerTray);
}

// Each generation breeds the first two plants of the last.
std::vector<Plant> BredTray(int seed, int generations) {
    std::vector<Plant> plants = RandomTray(seed);
    for (int g = 0; g < generations; g++) plants = BreedChildren(plants[0], plants[1]);
    return plants;
}

// Values a damaged or hand-made file may hold: NaN and infinite factors and turns, children
// outside the plant, colour changes at the ends of an int, and a spiral over a chain of
// factors near the largest float.
std::vector<Plant> OddTray() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    std::vector<Plant> plants = RandomTray(7);
    for (int k = 0; k < kPlantsPerTray; k++) {
        std::vector<Plant::Chromosome>& c = plants[k].chromosomes;
        switch (k % 5) {
            case 0:
                c[0].children = {0, 1};
                c[0].lengthScale = 0.9f;
                c[1].lengthScale = 3.4e38f;
                c[1].children = {1};
                break;
            case 1:
                c[0].children = {-1, 64, 1000, least, most, 2};
                c[2].lengthScale = nan;
                break;
            case 2:
                c[0].angle = inf;
                c[3].lengthScale = -inf;
                c[0].children.push_back(3);
                break;
            case 3:
                c[0].red = most;
                c[0].green = least;
                c[0].lengthScale = 2e5f;
                break;
            default:
                c[0].lengthScale = 0.99f;
                c[0].angle = 5e7f;
                c[0].children = {0, 0, 4};
                break;
        }
    }
    return plants;
}

DrawInput Drawing(const Plant& plant, int kind) {
    DrawInput in;
    in.plant = plant;
    in.depth = kDrawDepth;
    switch (kind) {
        case 0:
            // A tray cell.
            in.width = in.height = kCellSize;
            in.clipX1 = in.clipY1 = 0;
            in.clipX2 = in.clipY2 = kCellSize - 1;
            in.x = kCellRootX;
            in.y = kCellRootY;
            in.length = kCellTrunkLength;
            in.minLength = kCellMinLength;
            break;
        case 1:
            // The enlarged view at an eighth of its size, at 16 bits.
            in.width = kEnlargedViewWidth / 8;
            in.height = kEnlargedViewHeight / 8;
            in.clipX1 = in.clipY1 = 0;
            in.clipX2 = in.width - 1;
            in.clipY2 = in.height - 1;
            in.x = in.width / 2;
            in.y = in.height * 3 / 4;
            in.length = static_cast<int>(kResetLength / 8);
            in.minLength = kEnlargedMinLength;
            in.colourDepth = 16;
            break;
        default:
            // A zoom: the root far below a part of the picture clipped inside it.
            in.width = in.height = 96;
            in.clipX1 = 10;
            in.clipY1 = 20;
            in.clipX2 = 80;
            in.clipY2 = 70;
            in.x = 40;
            in.y = 900;
            in.length = 960;
            in.minLength = kEnlargedMinLength;
            break;
    }
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-fuzz-seeds TRAY_DIR DRAW_DIR CODE_DIR\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    const std::string trayDir = argv[1], drawDir = argv[2], codeDir = argv[3];
    const std::vector<std::vector<Plant>> trays = {RandomTray(1), RandomTray(2), BredTray(3, 4),
                                                   OddTray()};
    bool ok = true;
    int n = 0;
    for (const std::vector<Plant>& tray : trays) {
        const std::vector<unsigned char> bytes = TrayFileBytes(tray);
        ok = ok && WriteFile(trayDir + "/tray-" + std::to_string(n++), bytes);
    }
    // A file cut inside a record, and one with bytes after its records.
    std::vector<unsigned char> bytes = TrayFileBytes(trays[2]);
    ok = ok && WriteFile(trayDir + "/tray-cut", {bytes.begin(), bytes.begin() + bytes.size() / 3});
    bytes.insert(bytes.end(), {'m', 'o', 'r', 'e'});
    ok = ok && WriteFile(trayDir + "/tray-longer", bytes);

    // A few plants of every tray, each in a cell, the small enlarged view and a zoom.
    n = 0;
    for (const std::vector<Plant>& tray : trays) {
        for (int k = 0; k < 10; k++) {
            ok = ok && WriteFile(drawDir + "/plant-" + std::to_string(n++),
                                 EncodeDrawInput(Drawing(tray[k], k % 3)));
        }
    }
    // The codes of a few plants of every tray, one broken over lines, and one damaged.
    n = 0;
    for (const std::vector<Plant>& tray : trays) {
        for (int k = 0; k < 5; k++) {
            const std::string code = PlantCode(tray[k]);
            ok = ok &&
                 WriteFile(codeDir + "/code-" + std::to_string(n++), {code.begin(), code.end()});
        }
    }
    std::string code = PlantCode(trays[3][0]);
    for (size_t i = 76; i < code.size(); i += 77) code.insert(i, "\n");
    ok = ok && WriteFile(codeDir + "/code-lines", {code.begin(), code.end()});
    code[100] = code[100] == 'A' ? 'B' : 'A';
    ok = ok && WriteFile(codeDir + "/code-damaged", {code.begin(), code.end()});
    // A code of the long version: a plant with a long child list, and its blocks 1 and 65
    // swapped.
    Plant bushy = trays[0][0];
    bushy.chromosomes[0].children.assign(5000, 3);
    code = PlantCode(bushy);
    ok = ok && WriteFile(codeDir + "/code-long", {code.begin(), code.end()});
    std::swap_ranges(code.begin() + 3 + 62, code.begin() + 3 + 2 * 62, code.begin() + 3 + 65 * 62);
    ok = ok && WriteFile(codeDir + "/code-long-swapped", {code.begin(), code.end()});
    if (!ok) std::perror("make-fuzz-seeds");
    return ok ? 0 : 1;
}
