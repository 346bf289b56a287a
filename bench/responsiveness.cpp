// Times the real program under an X server: how soon its first frame shows after it starts,
// and how soon it ends after Escape goes down while its trays still grow.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The "ESC = Quit" line, in every frame and in no picture the program shows before.
constexpr int kLineX = 4, kLineY = 578, kLineWidth = 80, kLineHeight = 8;
// After the first frame the program runs this long before Escape, its trays growing.
constexpr double kRunSeconds = 0.3;
constexpr double kGiveUpSeconds = 10;

double Milliseconds(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

bool LineShown(Display* display, BITMAP* expected) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), kLineX, kLineY, kLineWidth,
                              kLineHeight, AllPlanes, ZPixmap);
    if (!image) return false;
    bool same = true;
    for (int y = 0; y < kLineHeight && same; y++) {
        for (int x = 0; x < kLineWidth && same; x++) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            const int e = getpixel(expected, kLineX + x, kLineY + y);
            const unsigned long want = (getr(e) << 16) | (getg(e) << 8) | getb(e);
            same = pixel == want;
        }
    }
    XDestroyImage(image);
    return same;
}

void Xdotool(const char* action) {
    pid_t pid;
    const char* argv[] = {"xdotool", action, "Escape", nullptr};
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
        waitpid(pid, nullptr, 0);
}

struct Run {
    double firstFrameMs = -1;
    double escapeMs = -1;
    int status = -1;
    // The program's largest resident set, in megabytes.
    double peakMegabytes = -1;
};

Run RunOnce(Display* display, BITMAP* expected, const std::string& program,
            const std::string& directory) {
    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    while (Milliseconds(start) < kGiveUpSeconds * 1000) {
        if (LineShown(display, expected)) {
            run.firstFrameMs = Milliseconds(start);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kRunSeconds));
    // The key goes down from a thread of its own; the clock starts as it is sent.
    const Clock::time_point escape = Clock::now();
    std::thread press([] { Xdotool("keydown"); });
    int status = 0;
    while (Milliseconds(escape) < kGiveUpSeconds * 1000) {
        struct rusage usage;
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            run.escapeMs = Milliseconds(escape);
            run.peakMegabytes = usage.ru_maxrss / 1024.0;
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    press.join();
    Xdotool("keyup");
    if (run.status < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return run;
}

}  // namespace

// responsiveness PROGRAM WORKDIR FRAME.bmp RUNS NAME: runs the program RUNS times in WORKDIR
// and prints the first frame's and Escape's times, median and largest, and the median of
// its largest resident sets, on one line.
int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: responsiveness PROGRAM WORKDIR FRAME.bmp RUNS NAME\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    BITMAP* expected = load_bitmap(argv[3], nullptr);
    Display* display = XOpenDisplay(nullptr);
    if (!expected || !display) {
        fprintf(stderr, "responsiveness: no expected frame or no X display\n");
        return 1;
    }
    std::vector<double> first, escape, peak;
    int failures = 0;
    for (int i = 0; i < atoi(argv[4]); i++) {
        const Run run = RunOnce(display, expected, argv[1], argv[2]);
        if (run.firstFrameMs < 0 || run.escapeMs < 0 || run.status != 0) failures++;
        if (run.firstFrameMs >= 0) first.push_back(run.firstFrameMs);
        if (run.escapeMs >= 0) escape.push_back(run.escapeMs);
        if (run.peakMegabytes >= 0) peak.push_back(run.peakMegabytes);
        // The X server forgets the full-screen window before the next run starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::sort(first.begin(), first.end());
    std::sort(escape.begin(), escape.end());
    std::sort(peak.begin(), peak.end());
    auto median = [](const std::vector<double>& v) { return v.empty() ? -1 : v[v.size() / 2]; };
    auto largest = [](const std::vector<double>& v) { return v.empty() ? -1 : v.back(); };
    printf(
        "%-34s first frame %6.1f ms (largest %6.1f)   Escape to exit %6.1f ms (largest %6.1f)"
        "   memory %6.1f MB   %d of %s runs failed\n",
        argv[5], median(first), largest(first), median(escape), largest(escape), median(peak),
        failures, argv[4]);
    return failures == 0 ? 0 : 1;
}
END_OF_MAIN()
