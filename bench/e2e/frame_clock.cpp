// A preloaded library that timestamps the program's frames: every whole-screen blit to
// `screen`, the end of the library's set-up (when install_timer returns), and the frame
// loop's long gaps between two of its waits (its rests and its idle sleep).
#include <allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Lines of the log: "setup MICROSECONDS" once, then "frame MICROSECONDS HASH GRID" per frame,
// and "gap MICROSECONDS LENGTH" when the thread that set the library up waits (a rest, or the
// idle sleep) more than kLongGap after its wait before: a pass, or passes without a wait, that
// took LENGTH.
// The clock is the wall clock in microseconds, the one a script reads from $EPOCHREALTIME.
// HASH covers the mode line's rows of the frame, so a script can tell which frame first
// shows a command's outcome (each mode has its own line there); GRID covers the grid area,
// so a script can tell the first frame that shows the picture the screen settles on.
namespace {

constexpr int kModeLineTop = 568;
constexpr int kModeLineRows = 8;
constexpr int kGridRows = 560;
constexpr long long kLongGap = 1000;

// The thread that called install_timer: the frame loop's.
pthread_t g_loopThread;
bool g_loopThreadKnown = false;

int LogFile() {
    static int fd = -2;
    if (fd == -2) {
        const char* name = getenv("FRAME_CLOCK_LOG");
        fd = name ? open(name, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
    }
    return fd;
}

long long NowMicroseconds() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// FNV-1a over the bytes of the rows from top, count rows down.
uint64_t RowsHash(BITMAP* frame, int top, int count) {
    uint64_t hash = 1469598103934665603ull;
    const int bytes = frame->w * ((bitmap_color_depth(frame) + 7) / 8);
    for (int y = top; y < top + count && y < frame->h; y++) {
        const unsigned char* row = frame->line[y];
        for (int i = 0; i < bytes; i++) hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

void Log(const char* text) {
    const int fd = LogFile();
    if (fd < 0) return;
    // One write per line, so a reader never sees half a line.
    const ssize_t n = write(fd, text, strlen(text));
    (void)n;
}

}  // namespace

extern "C" int install_timer() {
    static auto real = reinterpret_cast<int (*)()>(dlsym(RTLD_NEXT, "install_timer"));
    static bool logged = false;
    const int result = real();
    if (!logged) {
        logged = true;
        g_loopThread = pthread_self();
        g_loopThreadKnown = true;
        char line[64];
        snprintf(line, sizeof line, "setup %lld\n", NowMicroseconds());
        Log(line);
    }
    return result;
}

extern "C" void blit(BITMAP* source, BITMAP* dest, int sourceX, int sourceY, int destX, int destY,
                     int width, int height) {
    static auto real = reinterpret_cast<void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int)>(
        dlsym(RTLD_NEXT, "blit"));
    real(source, dest, sourceX, sourceY, destX, destY, width, height);
    if (dest != screen || !screen || width != SCREEN_W || height != SCREEN_H) return;
    const long long now = NowMicroseconds();
    char line[96];
    snprintf(line, sizeof line, "frame %lld %016llx %016llx\n", now,
             static_cast<unsigned long long>(RowsHash(source, kModeLineTop, kModeLineRows)),
             static_cast<unsigned long long>(RowsHash(source, 0, kGridRows)));
    Log(line);
}

namespace {

long long g_lastWait = 0;

bool OnLoopThread() {
    return g_loopThreadKnown && pthread_equal(pthread_self(), g_loopThread);
}

// Around each wait of the frame loop: a long stretch since the last one is a gap.
void StartWait() {
    if (!OnLoopThread()) return;
    const long long now = NowMicroseconds();
    if (g_lastWait && now - g_lastWait > kLongGap) {
        char line[96];
        snprintf(line, sizeof line, "gap %lld %lld\n", now, now - g_lastWait);
        Log(line);
    }
    g_lastWait = now;
}

void EndWait() {
    if (OnLoopThread()) g_lastWait = NowMicroseconds();
}

}  // namespace

extern "C" void rest(unsigned int time) {
    static auto real = reinterpret_cast<void (*)(unsigned int)>(dlsym(RTLD_NEXT, "rest"));
    StartWait();
    real(time);
    EndWait();
}

// The idle sleep (src/shell/machine/idle_sleep.cpp) is the one ppoll of two descriptors on
// the frame loop's thread; the clipboard's own waits within a pass poll one.
extern "C" int ppoll(struct pollfd* fds, nfds_t count, const struct timespec* timeout,
                     const sigset_t* mask) {
    static auto real =
        reinterpret_cast<int (*)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*)>(
            dlsym(RTLD_NEXT, "ppoll"));
    const bool sleep = count == 2;
    if (sleep) StartWait();
    const int result = real(fds, count, timeout, mask);
    if (sleep) EndWait();
    return result;
}
