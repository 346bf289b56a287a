// The frame loop's pace: a library timer counts frames, the loop sleeps until the next one.
#include "shell/machine/frame_pace.h"

#include <allegro.h>

#include "shell/machine/input_state.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/pointer.h"

// How often a frame wait looks at the timer and the input: rarer looks cost less
// processor, and a command still starts within a few milliseconds of its key.
constexpr int kFrameWaitPollMs = 4;

// Written by the library's timer thread, read by the frame loop.
static volatile int g_frameTicks = 0;
static int g_ticksSeen = 0;

static void CountFrameTick() {
    g_frameTicks = g_frameTicks + 1;
}

void StartFramePace() {
    install_int_ex(CountFrameTick, BPS_TO_TIMER(kFramesPerSecond));
}

void WaitForNextFrame() {
    const InputState before = ReadInput();
    // A key pressed and let go between two looks is no change of the input: the wait keeps
    // it as a tap and ends, so the next pass handles it as if it had been held.
    const unsigned presses = KeyPressCount();
    // So is a click: its press and release wait in the ring of button changes.
    const unsigned buttonChanges = ButtonChangeCount();
    BeginKeyWait();
    while (g_frameTicks == g_ticksSeen && SameCommandInput(ReadInput(), before) &&
           KeyPressCount() == presses && ButtonChangeCount() == buttonChanges)
        rest(kFrameWaitPollMs);
    EndKeyWait();
    // A pass that took longer than a frame leaves no burst of passes behind it.
    g_ticksSeen = g_frameTicks;
}

void RestInWait() {
    rest(1);
}

void WaitForButtonRelease(int buttons) {
    BeginKeyWait();
    // Through the button changes in turn: a click's release is taken where it happened.
    while (ReadPointer().buttons & buttons)
        if (!NextButtonChange()) RestInWait();
    EndKeyWait();
}
