// Writes a known tray file and draws the frames the enlarged view must show for it.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pictures/plant_picture.h"
#include "trays/plant_tray.h"
#include "trays/tray_format.h"

// The tray's bytes as the program writes them.
static bool WriteTrayFile(const PlantTray& tray, const char* path) {
    const std::vector<unsigned char> bytes = TrayFileBytes(tray.plants);
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so the file is closed even after a short write; it also
    // flushes the buffer, so a full disk may only show up here.
    return fclose(f) == 0 && written;
}

// Writes a binary PPM: a text header, then three bytes per pixel, row by row from the top. The
// getr32 family unpacks 32-bit pixels only, so the bitmap must have been created at that depth.
static bool WritePpm(BITMAP* bmp, const char* path) {
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    fprintf(f, "P6\n%d %d\n255\n", bmp->w, bmp->h);
    for (int y = 0; y < bmp->h; y++) {
        for (int x = 0; x < bmp->w; x++) {
            const int c = getpixel(bmp, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(getr32(c)),
                                          static_cast<unsigned char>(getg32(c)),
                                          static_cast<unsigned char>(getb32(c))};
            fwrite(rgb, 1, 3, f);
        }
    }
    return fclose(f) == 0;
}

// The status lines every frame ends with, for tray 0 as both current and destination.
static void DrawStatus(BITMAP* frame, const char* modeLine) {
    // Text colour -1 has all bits set, which is white at 32 bits; background 0 paints black behind
    // the letters, covering plant lines under them.
    if (modeLine) textprintf_ex(frame, font, 4, 568, -1, 0, "%s", modeLine);
    textprintf_ex(frame, font, 4, 578, -1, 0, "ESC = Quit");
    textprintf_ex(frame, font, 4, 588, -1, 0, "Tray: 0->0");
}

static int Usage() {
    fprintf(stderr,
            "usage: zoom_pictures tray-file SEED OUT.plt\n"
            "       zoom_pictures tray SEED OUT.ppm\n"
            "       zoom_pictures enlarged|zoomed SEED COLUMN ROW X Y LENGTH OUT.ppm\n"
            "       zoom_pictures fitted SEED COLUMN ROW OUT.ppm\n"
            "       zoom_pictures wheel SEED COLUMN ROW X Y NOTCHES OUT.ppm\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string what = argv[1];
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(32);

    // Tray 0 of a run whose generator was seeded with SEED: the first 70 random plants.
    srand(static_cast<unsigned>(strtoul(argv[2], nullptr, 10)));
    const PlantTray tray;

    if (what == "tray-file") return WriteTrayFile(tray, argv[3]) ? 0 : 1;

    BITMAP* frame = create_bitmap(800, 600);
    clear_bitmap(frame);
    const char* out;
    if (what == "tray" && argc == 4) {
        tray.Draw(frame);
        DrawStatus(frame, nullptr);
        out = argv[3];
    } else if ((what == "enlarged" || what == "zoomed") && argc == 9) {
        const Plant plant = tray.GetPlant(atoi(argv[3]), atoi(argv[4]));
        plant.Draw(frame, atoi(argv[5]), atoi(argv[6]), atoi(argv[7]), 1.5f, 16);
        DrawStatus(frame, what == "enlarged" ? "Left-Drag = Zoom   RMB = Back" : "RMB = Back");
        out = argv[8];
    } else if (what == "fitted" && argc == 6) {
        // F's picture: the plant fitted to the whole view, as plant-tool render --fit fits it.
        const Plant plant = tray.GetPlant(atoi(argv[3]), atoi(argv[4]));
        PlantPlacement fit;
        if (!FitPlacement(plant, 800, 600, FitMargin(800, 600), 1, &fit)) return 1;
        plant.Draw(frame, static_cast<int>(fit.rootX), static_cast<int>(fit.rootY),
                   static_cast<int>(fit.length), fit.minLength, 16);
        DrawStatus(frame, "Left-Drag = Zoom   RMB = Back");
        out = argv[5];
    } else if (what == "wheel" && argc == 9) {
        // The enlarged plant after NOTCHES of the wheel about (X, Y): the zoomed view.
        const Plant plant = tray.GetPlant(atoi(argv[3]), atoi(argv[4]));
        WheelZoom wheel = StartWheel(EnlargedPlacement(800, 600));
        const int notches = atoi(argv[7]);
        if (TurnWheel(&wheel, notches, atoi(argv[5]), atoi(argv[6])) != notches) return 1;
        const PlantPlacement at = WheelPlacement(wheel);
        plant.Draw(frame, static_cast<int>(at.rootX), static_cast<int>(at.rootY),
                   static_cast<int>(at.length), at.minLength, 16);
        DrawStatus(frame, "RMB = Back");
        out = argv[8];
    } else {
        return Usage();
    }
    const bool written = WritePpm(frame, out);
    destroy_bitmap(frame);
    return written ? 0 : 1;
}
