// The window's factor: the largest that leaves the desktop room for a panel and a frame, and
// --scale refused, with the factor that would fit, where its window cannot fit at all.
#include <gtest/gtest.h>

#include <string>

#include "shell/machine/window.h"

TEST(Window, TheLargestFactorWithRoomBesideIt) {
    struct Case {
        int width, height, scale;
    };
    const Case cases[] = {
        {800, 600, 0},   // the picture alone: the full screen, as ever
        {1024, 600, 0},  // no room below for a panel
        {832, 696, 1},   // the room exactly
        {831, 696, 0},
        {832, 695, 0},
        {1024, 768, 1},
        {1920, 1080, 1},
        {1920, 1200, 1},  // 1200 high, but a panel would cover its bottom
        {2560, 1440, 2},
        {2560, 1600, 2},
        {3840, 2160, 3},
        {5120, 2880, 4},
        {100000, 100000, kMaxScale},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittingScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(Window, ScaleIsRefusedOnlyWhereItCannotFit) {
    struct Case {
        WindowChoice choice;
        int width, height;
        const char* error;
    };
    const Case cases[] = {
        {{0, false}, 800, 600, ""},
        {{0, true}, 640, 480, ""},
        {{1, false}, 800, 600, ""},
        {{2, false}, 1600, 1200, ""},
        {{3, false},
         2560,
         1440,
         "--scale 3 needs a window of 2400x1800, larger than the 2560x1440 desktop (--scale 2 "
         "fits)"},
        {{2, false},
         1920,
         1080,
         "--scale 2 needs a window of 1600x1200, larger than the 1920x1080 desktop (--scale 1 "
         "fits)"},
        {{1, false},
         640,
         480,
         "--scale 1 needs a window of 800x600, larger than the 640x480 desktop (only "
         "--fullscreen fits)"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool fits = ScaleFitsDesktop(c.choice, c.width, c.height, &error);
        EXPECT_EQ(fits, std::string(c.error).empty()) << c.choice.scale << " on " << c.width;
        EXPECT_EQ(error, c.error);
    }
}
