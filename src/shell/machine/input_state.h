// A copy of the library's input globals, to tell whether the input changed between two moments.
#pragma once

#include <allegro.h>

struct InputState {
    char keys[KEY_MAX];
    int buttons;
    int mouseX;
    int mouseY;
    // The wheel's count of notches: a notch is a command, and the pointer need not move.
    int mouseZ;
};

InputState ReadInput();

// The keys, the buttons and the wheel, the input that can start a command, are the same.
bool SameCommandInput(const InputState& a, const InputState& b);

// All of it is the same, the pointer's place included.
bool SameInput(const InputState& a, const InputState& b);
