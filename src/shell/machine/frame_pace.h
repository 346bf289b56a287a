// The frame loop's pace: about 60 passes a second, with the processor left idle between them.
#pragma once

// Passes of the frame loop per second; the library samples input far more often.
constexpr int kFramesPerSecond = 60;

// Starts the library timer that ticks once per frame; needs install_timer first.
void StartFramePace();

// Sleeps until the next tick, or less when a key or mouse button changes meanwhile, so
// a command is answered at once. Returns at once when a tick has come since the last call.
void WaitForNextFrame();

// One short sleep inside a wait for the user, so the wait leaves the processor to others.
void RestInWait();

// Waits until none of the mouse buttons in the mask (1 left, 2 right) is down as the
// handlers read them (pointer.h), taking the button changes in turn, so the pointer is then
// where the button was let go; keys tapped meanwhile are kept for the frame loop (key_taps.h).
void WaitForButtonRelease(int buttons);
