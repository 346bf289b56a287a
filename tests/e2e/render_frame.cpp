// Renders the program's first frame without a screen: the reference for end-to-end tests.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/app.h"
#include "shell/frame.h"
#include "shell/machine/screen.h"

// render-frame SEED WORKDIR OUT.bmp: the trays grown from SEED, those with a file in
// WORKDIR/Save read from it, tray 0 drawn and composed as the first frame.
int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: render-frame SEED WORKDIR OUT.bmp\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    srand(static_cast<unsigned>(strtoul(argv[1], nullptr, 10)));
    App app;
    app.buffer = create_bitmap(kScreenWidth, kScreenHeight);
    app.trayImage = create_bitmap(kScreenWidth, kScreenHeight);
    app.view = create_bitmap(kScreenWidth, kScreenHeight);
    // The output name is relative to where the tool was started, not to WORKDIR.
    std::string out = argv[3];
    if (out[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return 1;
        out = std::string(cwd) + "/" + out;
    }
    if (chdir(argv[2]) != 0) return 1;
    LoadTrays(app.trays);
    // The reference is the finished frame, however busy the machine is.
    app.drawings.budgetSeconds = kWholePictureBudgetSeconds;
    TrayRedraw(app);
    ComposeBuffer(app);
    // 24 bits, as the X screen holds it.
    BITMAP* packed = create_bitmap_ex(24, kScreenWidth, kScreenHeight);
    blit(app.buffer, packed, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
    return save_bitmap(out.c_str(), packed, nullptr) == 0 ? 0 : 1;
}
END_OF_MAIN()
