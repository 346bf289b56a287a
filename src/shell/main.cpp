// The entry point: start-up, the frame loop until Escape, and shutdown.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app.h"
#include "frame.h"
#include "modes.h"
#include "progress_painters.h"
#include "texts.h"

int main() {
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
    ShowTitle();
    clear_to_color(screen, makecol(128, 128, 128));

    // Making the app grows the ten random trays, each sweeping the bar, and then the clipboard.
    App app(ProgressBar{});
    app.buffer = buffer;
    app.trayImage = trayImage;
    app.view = view;
    LoadTrays(app.trays);
    TrayRedraw(app);

    while (!key[KEY_ESC]) {
        RunHandler(app);
        ComposeFrame(app);
    }

    SaveTrays(app.trays);
    destroy_bitmap(trayImage);
    destroy_bitmap(view);
    destroy_bitmap(buffer);
    return 0;
}
END_OF_MAIN()
