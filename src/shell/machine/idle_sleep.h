// The idle sleep: the library's input thread stopped and the frame loop asleep in poll() on
// the X connections until an event comes or a timer the program needs runs out.
#pragma once

#include <chrono>
#include <optional>

using IdleClock = std::chrono::steady_clock;

// How long the frame loop must have composed no frame before it may sleep: short enough
// that an idle program soon leaves the processor alone, long enough that typing and
// pointing never pay for a wake-up.
constexpr std::chrono::milliseconds kIdleAfter{500};
// A wake-up a little after the moment asked for, so the pass that follows finds the change
// it was woken for rather than a moment just before it.
constexpr std::chrono::milliseconds kWakeMargin{1};

// Whether a loop that last composed a frame at `lastFrame` and has nothing under way may
// sleep at `now`.
bool IdleLongEnough(IdleClock::time_point lastFrame, IdleClock::time_point now);

// The first moment after `now`, within a millisecond, at which shade(t) differs from
// shade(now), when it does by `end`; shade must never come back to a value it has left, as a
// fading message's brightness and a flash's showing never do.
template <typename Shade>
std::optional<IdleClock::time_point> FirstChange(IdleClock::time_point now,
                                                 IdleClock::time_point end, Shade shade) {
    const auto at = shade(now);
    if (end <= now || shade(end) == at) return std::nullopt;
    IdleClock::time_point same = now, changed = end;
    while (changed - same > std::chrono::milliseconds(1)) {
        const IdleClock::time_point middle = same + (changed - same) / 2;
        (shade(middle) == at ? same : changed) = middle;
    }
    return changed;
}

// The earlier of two wake-up times, where none means no limit.
std::optional<IdleClock::time_point> Earlier(std::optional<IdleClock::time_point> a,
                                             std::optional<IdleClock::time_point> b);

// Stops the library's input thread and sleeps until X has an event for the library, the
// other socket (the clipboard's connection; -1 for none) is readable, or `until` has passed
// (none: no limit). Before it returns the thread runs again and the events that woke it are
// taken, so key[], the mouse and the key taps (key_taps.h: a press and release while asleep
// is a tap) show them to the next pass. Returns at once when X has an event already.
// Needs the graphics mode, the keyboard and the mouse; does nothing without X.
void SleepUntilInput(int otherSocket, std::optional<IdleClock::time_point> until);
