// Start-up steps: the graphics mode and the title picture.
#include <allegro.h>

#include "frame.h"
#include "frame_pace.h"
#include "texts.h"

bool SetGraphicsMode() {
    // 16 before 24: a 16-bit mode is far more common than a packed 24-bit one.
    static const int depths[] = {32, 16, 24, 15};
    for (int depth : depths) {
        set_color_depth(depth);
        if (set_gfx_mode(GFX_AUTODETECT, kScreenWidth, kScreenHeight, 0, 0) == 0) return true;
    }
    return false;
}

void ShowTitle() {
    BITMAP* title = load_bitmap(kTitleFile, nullptr);
    if (!title) return;
    blit(title, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    // The key that ends the wait stays where it is: nothing reads the keyboard buffer.
    while (!keypressed()) RestInWait();
    destroy_bitmap(title);
}
