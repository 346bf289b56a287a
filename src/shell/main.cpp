// The entry point: start-up, the frame loop until Escape, and shutdown.
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app.h"
#include "frame.h"
#include "modes.h"
#include "texts.h"

int main() {
    auto started = std::chrono::steady_clock::now();
    srand(time(nullptr));
    // Without a display the library cannot even start; carrying on would crash inside it.
    if (allegro_init() != 0) {
        fprintf(stderr, kGraphicsModeError, kScreenWidth, kScreenHeight);
        fputc('\n', stderr);
        exit(-1);
    }
    if (!SetGraphicsMode()) {
        allegro_message(kGraphicsModeError, kScreenWidth, kScreenHeight);
        exit(-1);
    }
    BITMAP* buffer = create_bitmap(SCREEN_W, SCREEN_H);
    BITMAP* trayImage = create_bitmap(SCREEN_W, SCREEN_H);
    BITMAP* view = create_bitmap(SCREEN_W, SCREEN_H);
    install_mouse();
    install_keyboard();
    install_timer();
    const auto beforeTitle = std::chrono::steady_clock::now();
    ShowTitle();
    // The wait on the title picture does not count against the first frame.
    started += std::chrono::steady_clock::now() - beforeTitle;
    clear_to_color(screen, makecol(128, 128, 128));

    // Making the app grows the ten random trays and then the clipboard.
    App app;
    app.buffer = buffer;
    app.trayImage = trayImage;
    app.view = view;
    LoadTrays(app.trays);
    app.drawings.firstFrameDeadline = FirstFrameDeadline(started);
    TrayRedraw(app);

    while (!key[KEY_ESC]) {
        RunHandler(app);
        ShowGrowingDrawings(app);
        ComposeFrame(app);
    }

    StopAllDrawings(app);
    SaveTrays(app.trays);
    destroy_bitmap(trayImage);
    destroy_bitmap(view);
    destroy_bitmap(buffer);
    return 0;
}
END_OF_MAIN()
