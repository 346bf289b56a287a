// Draws the tray held in a tray file into an 800 x 600 picture, as the program shows it.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "frame.h"
#include "plant_tray.h"
#include "tray_file.h"
#include "tray_format.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TRAYFILE OUT.bmp\n", argv[0]);
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(argv[1], &bytes)) {
        std::fprintf(stderr, "%s: cannot be opened\n", argv[1]);
        return 1;
    }
    PlantTray tray;
    const TrayFileCheck check = ReadTrayFile(bytes.data(), bytes.size(), &tray.plants);
    if (!check.sound) {
        std::fprintf(stderr, "%s: %s at byte %ld\n", argv[1], check.problem.c_str(), check.offset);
        return 1;
    }
    // The program clears its tray picture to black and draws the tray over it.
    BITMAP* picture = create_bitmap(kScreenWidth, kScreenHeight);
    clear_bitmap(picture);
    tray.Draw(picture);
    const bool saved = save_bitmap(argv[2], picture, nullptr) == 0;
    destroy_bitmap(picture);
    return saved ? 0 : 1;
}
END_OF_MAIN()
