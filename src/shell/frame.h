// The composition of one frame: the view, the mode's overlay and the status lines.
#pragma once

#include "shell/app.h"
#include "shell/machine/input_state.h"

// Copies view into buffer and adds the mode's overlay and the status lines.
void ComposeBuffer(App& app);

// Composes buffer and puts it on the screen with the mouse pointer drawn into it.
void ComposeFrame(App& app);

// The screen was made anew (the window became the full screen or back): the next pass
// composes its frame whatever it is.
void ForgetShownFrame();

// False when this pass's frame would be exactly the one on the screen: the input before
// the handler (beforeHandler) and after it is the input of the last frame composed, the
// mode is the same and its overlay is steady. A picture changes only through input or a
// drawing still growing, which the frame loop asks about apart (ShowGrowingDrawings).
bool FrameCanDiffer(const App& app, const InputState& beforeHandler);

// When the last frame was composed: the frame loop sleeps once none has been for a while.
MessageClock::time_point LastFrameAt();
