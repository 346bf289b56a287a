// The frame's way to the screen: the median time to put a changed 800 x 600 frame into a
// window that scales it by 1, 2 and 3, beside the previous build's plain copy onto the
// library's full screen, each copy waited for until the X server has drawn it. Rounds take
// turns across the four, so a busy moment of the machine falls on all of them.
#include <allegro.h>
#include <xalleg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/machine/screen.h"
#include "shell/machine/window.h"

namespace {

constexpr int kRounds = 5;
constexpr double kFrameMs = 1000.0 / 60;

struct Way {
    const char* name;
    int scale;  // 0: the previous build's full screen and plain blit
    std::vector<double> times;
};

bool SetMode(const Way& way) {
    set_color_depth(32);
    if (way.scale == 0) return set_gfx_mode(GFX_AUTODETECT, kScreenWidth, kScreenHeight, 0, 0) == 0;
    WindowChoice choice;
    choice.scale = way.scale;
    return SetWindowMode(choice);
}

// What the X server is asked for is done before the clock stops.
void WaitForServer() {
    XLOCK();
    XSync(_xwin.display, False);
    XUNLOCK();
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    if (allegro_init() != 0) return 1;
    std::vector<Way> ways = {{"previous build: blit to the full screen", 0, {}},
                             {"window at factor 1", 1, {}},
                             {"window at factor 2", 2, {}},
                             {"window at factor 3", 3, {}}};
    for (int round = 0; round < kRounds; round++) {
        for (Way& way : ways) {
            if (!SetMode(way)) {
                std::fprintf(stderr, "no graphics mode for %s (a 3840x2160 screen fits all)\n",
                             way.name);
                return 1;
            }
            BITMAP* frame = create_bitmap(kScreenWidth, kScreenHeight);
            for (int y = 0; y < kScreenHeight; y++)
                for (int x = 0; x < kScreenWidth; x++)
                    putpixel(frame, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
            for (int r = 0; r < repeats; r++) {
                // A frame that changed: one pixel is enough, the whole frame is copied.
                putpixel(frame, r % kScreenWidth, 0, makecol(r & 255, 0, 0));
                const auto start = std::chrono::steady_clock::now();
                if (way.scale == 0)
                    blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
                else
                    PutPictureOnScreen(frame);
                WaitForServer();
                way.times.push_back(std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
            }
            destroy_bitmap(frame);
        }
    }
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    std::printf("%-42s %10s %10s %12s\n", "a changed frame onto the screen", "median", "90th",
                "of a frame");
    for (Way& way : ways) {
        std::sort(way.times.begin(), way.times.end());
        const double median = way.times[way.times.size() / 2];
        const double high = way.times[way.times.size() * 9 / 10];
        std::printf("%-42s %7.2f ms %7.2f ms %11.0f%%\n", way.name, median, high,
                    100 * median / kFrameMs);
    }
    return 0;
}
END_OF_MAIN()
