// Entry of the plant-tool tests: the library starts without a display, as the tool does.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>

bool g_haveScreen = false;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    return RUN_ALL_TESTS();
}
