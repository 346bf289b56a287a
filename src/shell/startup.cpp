// Start-up's steps: the library, the graphics mode, the bitmaps, the input and the title.
#include "shell/startup.h"

#include <allegro.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "shell/machine/frame_pace.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/pointer.h"
#include "shell/machine/screen.h"
#include "shell/machine/window.h"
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

bool WindowFitsDesktop(const WindowChoice& choice) {
    int width = 0;
    int height = 0;
    std::string error;
    if (!DesktopSize(&width, &height) || ScaleFitsDesktop(choice, width, height, &error))
        return true;
    fprintf(stderr, "plant-breeder: %s\n", error.c_str());
    return false;
}

bool OpenScreen(const WindowChoice& choice) {
    if (!SetWindowMode(choice)) {
        allegro_message(kGraphicsModeError, kScreenWidth, kScreenHeight);
        return false;
    }
    return true;
}

ScreenBitmaps CreateScreenBitmaps() {
    ScreenBitmaps bitmaps;
    // The picture's size, whatever the window's factor.
    bitmaps.buffer = create_bitmap(kScreenWidth, kScreenHeight);
    bitmaps.trayImage = create_bitmap(kScreenWidth, kScreenHeight);
    bitmaps.view = create_bitmap(kScreenWidth, kScreenHeight);
    return bitmaps;
}

void InstallInputAndTimer() {
    install_mouse();
    install_keyboard();
    WatchKeyTaps();
    WatchButtons();
    install_timer();
}

std::chrono::steady_clock::duration ShowTitle(const char* file) {
    const auto shown = std::chrono::steady_clock::now();
    BITMAP* title = load_bitmap(file, nullptr);
    if (!title) return {};
    // Its top-left 800 x 600 pixels on the black of the new screen, scaled with the window.
    BITMAP* picture = create_bitmap(kScreenWidth, kScreenHeight);
    if (picture) {
        clear_bitmap(picture);
        blit(title, picture, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
        PutPictureOnScreen(picture);
        destroy_bitmap(picture);
    }
    // The key that ends the wait stays where it is: nothing reads the keyboard buffer. A
    // click ends it too, and is taken: it was meant for the title, not for a plant.
    const unsigned clicks = ButtonChangeCount();
    while (!keypressed() && ButtonChangeCount() == clicks && !CloseWanted()) RestInWait();
    ForgetButtonChanges();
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
    if (app.album.image) destroy_bitmap(app.album.image);
}

void MakeLaterPlants(App& app) {
    if (app.laterPlantsMade) return;
    app.laterPlantsMade = true;
    // Each made plant is drawn from the stream whether a file has filled its tray or not, as
    // the default App makes all ten before the files are read.
    for (int t = 1; t < kTrayCount; t++) {
        PlantTray made;
        if (app.trays[t].plants.empty()) app.trays[t] = std::move(made);
    }
    app.clipboard = Plant();
}
