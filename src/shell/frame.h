// Start-up steps and the composition of one frame.
#pragma once

#include "app.h"
#include "enlarged_plant.h"

// Tries the colour depths 32, 16, 24 and 15 in that order; false when none gives a mode.
bool SetGraphicsMode();

// Shows the title picture file until a key is pressed, when it can be loaded.
void ShowTitle(const char* file);

// Copies view into buffer and adds the mode's overlay and the status lines.
void ComposeBuffer(App& app);

// Composes buffer and puts it on the screen with the mouse pointer drawn into it.
void ComposeFrame(App& app);
