// Test entry: the library is started once, with a window on the test X server when there is one.
#include <allegro.h>
#include <gtest/gtest.h>

#include "test_support.h"

bool g_haveScreen = false;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing tests must work without any display.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    if (getenv("DISPLAY") && allegro_init() == 0) {
        set_color_depth(32);
        g_haveScreen = set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0) == 0;
    } else {
        install_allegro(SYSTEM_NONE, &errno, atexit);
    }
    set_color_depth(32);
    return RUN_ALL_TESTS();
}
