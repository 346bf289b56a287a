// The window or the full screen: the graphics mode, the whole factor of the picture, the
// close button, and the one copy of a picture onto the screen.
#include "shell/machine/window.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>

#include "shell/machine/screen.h"
#include "shell/texts.h"

namespace {

// 16 before 24: a 16-bit mode is far more common than a packed 24-bit one.
constexpr int kDepths[] = {32, 16, 24, 15};

// The factor of the screen now, and the one the window has whenever it is shown.
int g_scale = 1;
int g_windowScale = 1;

// Set by the library's input thread when the window manager asks the window to close.
std::atomic<bool> g_closeWanted{false};

// The mode at the depth set_color_depth gave: the window at its factor, or the full screen.
bool SetModeAtDepth(bool fullscreen) {
    const int scale = fullscreen ? 1 : g_windowScale;
    // The full screen is the library's own choice, as it always was; a window is asked for.
    const int card = fullscreen ? GFX_AUTODETECT : GFX_AUTODETECT_WINDOWED;
    if (set_gfx_mode(card, kScreenWidth * scale, kScreenHeight * scale, 0, 0) != 0) return false;
    g_scale = SCREEN_W / kScreenWidth;
    // The library keeps the pointer within the range of the mode it was installed in.
    set_mouse_range(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    set_window_title(kWindowTitle);
    set_close_button_callback(NoteCloseButton);
    // Drawings go on growing and the clipboard answers while other windows have the focus.
    set_display_switch_mode(SWITCH_BACKGROUND);
    return true;
}

}  // namespace

int FittingScale(int desktopWidth, int desktopHeight) {
    int scale = 0;
    while (scale < kMaxScale && kScreenWidth * (scale + 1) + kDesktopRoomAcross <= desktopWidth &&
           kScreenHeight * (scale + 1) + kDesktopRoomDown <= desktopHeight)
        scale++;
    return scale;
}

bool DesktopSize(int* width, int* height) {
    return get_desktop_resolution(width, height) == 0 && *width > 0 && *height > 0;
}

bool ScaleFitsDesktop(const WindowChoice& choice, int desktopWidth, int desktopHeight,
                      std::string* error) {
    if (choice.fullscreen || choice.scale == 0) return true;
    const int width = kScreenWidth * choice.scale;
    const int height = kScreenHeight * choice.scale;
    if (width <= desktopWidth && height <= desktopHeight) return true;
    // The factor --scale would take here: the user chose to leave the desktop no room.
    const int fits =
        std::min({desktopWidth / kScreenWidth, desktopHeight / kScreenHeight, kMaxScale});
    *error = "--scale " + std::to_string(choice.scale) + " needs a window of " +
             std::to_string(width) + "x" + std::to_string(height) + ", larger than the " +
             std::to_string(desktopWidth) + "x" + std::to_string(desktopHeight) + " desktop (" +
             (fits > 0 ? "--scale " + std::to_string(fits) + " fits" : "only --fullscreen fits") +
             ")";
    return false;
}

bool SetWindowMode(const WindowChoice& choice) {
    int width = 0;
    int height = 0;
    int scale = choice.scale;
    if (scale == 0) scale = DesktopSize(&width, &height) ? FittingScale(width, height) : 1;
    g_windowScale = scale > 0 ? scale : 1;
    const bool fullscreen = choice.fullscreen || scale == 0;
    for (int depth : kDepths) {
        set_color_depth(depth);
        if (SetModeAtDepth(fullscreen)) return true;
    }
    // A display that gives no window (a console's frame buffer) still has its full screen.
    if (fullscreen) return false;
    for (int depth : kDepths) {
        set_color_depth(depth);
        if (SetModeAtDepth(true)) return true;
    }
    return false;
}

bool SwitchFullScreen() {
    const bool wasFull = OnFullScreen();
    // The app's bitmaps keep their depth, so the screen keeps it too.
    set_color_depth(bitmap_color_depth(screen));
    return SetModeAtDepth(!wasFull) || SetModeAtDepth(wasFull);
}

bool OnFullScreen() {
    return screen && !is_windowed_mode();
}

int ScreenScale() {
    return g_scale;
}

void PutPictureOnScreen(BITMAP* picture) {
    if (g_scale == 1) {
        blit(picture, screen, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
        return;
    }
    stretch_blit(picture, screen, 0, 0, kScreenWidth, kScreenHeight, 0, 0, kScreenWidth * g_scale,
                 kScreenHeight * g_scale);
}

void FillOnScreen(int x1, int y1, int x2, int y2, int colour) {
    rectfill(screen, x1 * g_scale, y1 * g_scale, (x2 + 1) * g_scale - 1, (y2 + 1) * g_scale - 1,
             colour);
}

bool CloseWanted() {
    return g_closeWanted.load(std::memory_order_relaxed);
}

void NoteCloseButton() {
    g_closeWanted.store(true, std::memory_order_relaxed);
}

void ForgetCloseButton() {
    g_closeWanted.store(false, std::memory_order_relaxed);
}
