// Copies of the library's input globals and their comparison.
#include "shell/machine/input_state.h"

#include <cstring>

InputState ReadInput() {
    InputState state;
    // The library's key[] is volatile, so it is copied entry by entry; main reads after
    // PutBackKeyTap, so a tap put back is in the copy.
    for (int k = 0; k < KEY_MAX; k++) state.keys[k] = key[k];
    state.buttons = mouse_b;
    state.mouseX = mouse_x;
    state.mouseY = mouse_y;
    state.mouseZ = mouse_z;
    return state;
}

bool SameCommandInput(const InputState& a, const InputState& b) {
    // A char array has no padding, so memcmp compares exactly the keys.
    return a.buttons == b.buttons && a.mouseZ == b.mouseZ &&
           std::memcmp(a.keys, b.keys, sizeof a.keys) == 0;
}

bool SameInput(const InputState& a, const InputState& b) {
    return SameCommandInput(a, b) && a.mouseX == b.mouseX && a.mouseY == b.mouseY;
}
