// The frame loop's idle: when nothing can change the screen but input or a known moment, the
// loop sleeps until one of them comes (machine/idle_sleep.h).
#pragma once

#include <optional>

#include "shell/app.h"
#include "shell/machine/idle_sleep.h"

// Whether something under way needs passes of its own, whatever the input: a drawing still
// growing, an export, history steps waiting for the file, the clipboard's traffic, a mode
// whose overlay changes by itself, a kept key tap, or a key or mouse button held down.
bool LoopBusy(const App& app);

// The next moment at which the frame changes with time alone: the message line's next
// brightness step, its end, or the end of the flash of changed cells; none when neither
// shows.
std::optional<IdleClock::time_point> NextTimedChange(const App& app, IdleClock::time_point now);

// After a pass: when no frame has been composed for kIdleAfter and nothing is under way,
// sleeps until input, the clipboard's connection or the next timed change wakes it.
void SleepWhileIdle(App& app);
