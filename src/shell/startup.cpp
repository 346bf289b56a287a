// Start-up's steps: the library, the graphics mode, the bitmaps, the input and the title.
#include "shell/startup.h"

#include <allegro.h>

#include <csignal>
#include <cstdio>

#include "shell/machine/frame_pace.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/screen.h"
#include "shell/texts.h"

// The screen is grey from the title until the first progress bar has crossed it.
constexpr int kStartupGrey = 128;

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StartLibrary() {
    // Without a display the library cannot even start, and so cannot show a message.
    if (allegro_init() != 0) {
        fprintf(stderr, kGraphicsModeError, kScreenWidth, kScreenHeight);
        fputc('\n', stderr);
        return false;
    }
    return true;
}

bool OpenScreen() {
    if (!SetGraphicsMode()) {
        allegro_message(kGraphicsModeError, kScreenWidth, kScreenHeight);
        return false;
    }
    return true;
}

bool SetGraphicsMode() {
    // 16 before 24: a 16-bit mode is far more common than a packed 24-bit one.
    static const int depths[] = {32, 16, 24, 15};
    for (int depth : depths) {
        set_color_depth(depth);
        if (set_gfx_mode(GFX_AUTODETECT, kScreenWidth, kScreenHeight, 0, 0) == 0) return true;
    }
    return false;
}

ScreenBitmaps CreateScreenBitmaps() {
    ScreenBitmaps bitmaps;
    bitmaps.buffer = create_bitmap(SCREEN_W, SCREEN_H);
    bitmaps.trayImage = create_bitmap(SCREEN_W, SCREEN_H);
    bitmaps.view = create_bitmap(SCREEN_W, SCREEN_H);
    return bitmaps;
}

void InstallInputAndTimer() {
    install_mouse();
    install_keyboard();
    WatchKeyTaps();
    install_timer();
}

std::chrono::steady_clock::duration ShowTitle(const char* file) {
    const auto shown = std::chrono::steady_clock::now();
    BITMAP* title = load_bitmap(file, nullptr);
    if (!title) return {};
    blit(title, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    // The key that ends the wait stays where it is: nothing reads the keyboard buffer.
    while (!keypressed()) RestInWait();
    destroy_bitmap(title);
    return std::chrono::steady_clock::now() - shown;
}

void ClearScreenToGrey() {
    clear_to_color(screen, makecol(kStartupGrey, kStartupGrey, kStartupGrey));
}

void UseScreenBitmaps(App& app, const ScreenBitmaps& bitmaps) {
    app.buffer = bitmaps.buffer;
    app.trayImage = bitmaps.trayImage;
    app.view = bitmaps.view;
}

void DestroyScreenBitmaps(App& app) {
    // The help screen's picture, when the run ends under it.
    if (app.helpImage) destroy_bitmap(app.helpImage);
    destroy_bitmap(app.trayImage);
    destroy_bitmap(app.view);
    destroy_bitmap(app.buffer);
    if (app.pedigreeImage) destroy_bitmap(app.pedigreeImage);
}
