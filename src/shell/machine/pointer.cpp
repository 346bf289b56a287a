// The pointer in picture pixels, and a ring of button changes filled by the library's input
// thread, shown to the passes one change at a time.
#include "shell/machine/pointer.h"

#include <allegro.h>

#include <atomic>
#include <cstdint>

#include "shell/machine/window.h"

namespace {

// Changes the passes may fall behind by; far more than anyone clicks within a wait.
constexpr unsigned kRingSize = 64;
constexpr int kButtonFlags = MOUSE_FLAG_LEFT_DOWN | MOUSE_FLAG_LEFT_UP | MOUSE_FLAG_RIGHT_DOWN |
                             MOUSE_FLAG_RIGHT_UP | MOUSE_FLAG_MIDDLE_DOWN | MOUSE_FLAG_MIDDLE_UP;
// mouse_pos holds x in its upper 16 bits and y in its lower ones.
constexpr int kPositionShift = 16;
constexpr int kPositionMask = 0xffff;
constexpr int kEntryShift = 32;

// Written by the library's input thread, read by the frame loop. An entry: the buttons after
// the change above, mouse_pos below.
std::atomic<std::uint64_t> g_ring[kRingSize];
std::atomic<unsigned> g_changes{0};

// Without the callback (the handlers' tests) the buttons are the library's own, as set.
bool g_watching = false;
unsigned g_taken = 0;
// The change this pass shows, and whether the pass shows a place of its own with it.
PointerState g_takenState = {0, 0, 0};
bool g_showsPlace = false;
// mouse_z at the last take of the wheel's notches.
int g_takenZ = 0;

PointerState Decode(std::uint64_t entry) {
    const int position = static_cast<int>(entry & 0xffffffffu);
    return {position >> kPositionShift, position & kPositionMask,
            static_cast<int>(entry >> kEntryShift)};
}

}  // namespace

PointerState ReadPointer() {
    const int scale = ScreenScale();
    PointerState now = {mouse_x / scale, mouse_y / scale, mouse_b};
    if (!g_watching) return now;
    // The buttons change for the passes only through the ring, so no press or release is
    // seen twice, once as it is and once again when its turn in the ring comes.
    now.buttons = g_takenState.buttons;
    if (g_showsPlace) {
        now.x = g_takenState.x / scale;
        now.y = g_takenState.y / scale;
    }
    return now;
}

int TakeWheelNotches() {
    const int z = mouse_z;
    const int notches = z - g_takenZ;
    g_takenZ = z;
    return notches;
}

void NoteMouseEvent(int flags) {
    if (!(flags & kButtonFlags)) return;
    const std::uint64_t entry = static_cast<std::uint64_t>(static_cast<std::uint32_t>(mouse_b))
                                    << kEntryShift |
                                static_cast<std::uint32_t>(mouse_pos);
    const unsigned n = g_changes.load(std::memory_order_relaxed);
    g_ring[n % kRingSize].store(entry, std::memory_order_relaxed);
    g_changes.store(n + 1, std::memory_order_release);
}

void WatchButtons() {
    g_taken = g_changes.load(std::memory_order_acquire);
    g_takenState = {0, 0, mouse_b};
    g_takenZ = mouse_z;
    g_watching = true;
    mouse_callback = NoteMouseEvent;
}

unsigned ButtonChangeCount() {
    return g_changes.load(std::memory_order_acquire);
}

bool ButtonChangeKept() {
    return g_watching && g_changes.load(std::memory_order_acquire) != g_taken;
}

bool NextButtonChange() {
    const unsigned end = g_changes.load(std::memory_order_acquire);
    if (end - g_taken > kRingSize) g_taken = end - kRingSize;
    g_showsPlace = g_taken != end;
    if (!g_showsPlace) return false;
    g_takenState = Decode(g_ring[g_taken % kRingSize].load(std::memory_order_relaxed));
    g_taken++;
    return true;
}

void UnwatchButtons() {
    mouse_callback = nullptr;
    g_watching = false;
    g_showsPlace = false;
}

void ForgetButtonChanges() {
    g_taken = g_changes.load(std::memory_order_acquire);
    g_takenState.buttons = mouse_b;
    g_takenZ = mouse_z;
    g_showsPlace = false;
}
