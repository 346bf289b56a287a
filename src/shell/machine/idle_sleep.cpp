// The idle sleep: the library's input thread stopped, a poll() on the X connections.
#include "shell/machine/idle_sleep.h"

#include <allegro.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "shell/machine/key_taps.h"

// Last, after allegro.h as it asks: the library's X connection, its lock and its input
// thread, with Xlib's macros (KeyPress among them) that would clash with the names above.
#include <xalleg.h>

bool IdleLongEnough(IdleClock::time_point lastFrame, IdleClock::time_point now) {
    return now - lastFrame >= kIdleAfter;
}

std::optional<IdleClock::time_point> Earlier(std::optional<IdleClock::time_point> a,
                                             std::optional<IdleClock::time_point> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

namespace {

// Under the library's lock, so its input thread is not halfway through the queue: sends
// what the last frame left in Xlib's buffer (the library's thread would have flushed it) and
// reads what the socket holds. True when an event is queued, so a poll would not see it.
bool EventQueued() {
    XLOCK();
    XFlush(_xwin.display);
    const bool queued = XEventsQueued(_xwin.display, QueuedAfterReading) > 0;
    XUNLOCK();
    return queued;
}

// Until something is readable or `until` has passed; a signal ends no wait before its time.
void PollUntil(int xSocket, int otherSocket, std::optional<IdleClock::time_point> until) {
    // Always two entries, the second ignored when there is no other socket: the end-to-end
    // benchmark's frame clock knows the idle sleep by them (bench/e2e/frame_clock.cpp).
    pollfd sockets[2] = {{xSocket, POLLIN, 0}, {otherSocket, POLLIN, 0}};
    for (;;) {
        timespec timeout{};
        if (until) {
            const auto left = *until + kWakeMargin - IdleClock::now();
            if (left <= IdleClock::duration::zero()) return;
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            timeout = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        }
        if (ppoll(sockets, 2, until ? &timeout : nullptr, nullptr) >= 0 || errno != EINTR) return;
    }
}

}  // namespace

void SleepUntilInput(int otherSocket, std::optional<IdleClock::time_point> until) {
    if (!_xwin.display) return;
    // Presses that come while asleep are kept as taps when the wait ends.
    BeginKeyWait();
    _unix_bg_man->disable_interrupts();
    if (!EventQueued()) PollUntil(ConnectionNumber(_xwin.display), otherSocket, until);
    _unix_bg_man->enable_interrupts();
    // The events that woke the loop are taken at once, on this thread and under the
    // library's lock, rather than at the input thread's next turn up to a millisecond on.
    XLOCK();
    XEventsQueued(_xwin.display, QueuedAfterReading);
    XUNLOCK();
    _xwin_handle_input();
    EndKeyWait();
}
