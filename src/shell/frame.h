// The composition of one frame: the view, the mode's overlay and the status lines.
#pragma once

#include "app.h"

// Copies view into buffer and adds the mode's overlay and the status lines.
void ComposeBuffer(App& app);

// Composes buffer and puts it on the screen with the mouse pointer drawn into it.
void ComposeFrame(App& app);
