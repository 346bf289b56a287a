// Keys tapped while the program waits (for a drawing's budget, a button's release), when the
// frame loop does not look at the keyboard: kept, and handed to the frame loop after the wait.
#pragma once

#include <vector>

// One press of a key, with the modifier keys (KEY_MODIFIERS and above, bit k - KEY_MODIFIERS)
// that were down when it came.
struct KeyPress {
    int key;
    unsigned modifiers;
};

// Of the presses that came during a wait, in order, the taps the frame loop would never see:
// every press of a key that is up at the end of the wait (down: key[] at that moment), and
// every press but the last of one still down, whose last press the frame loop sees anyway.
// Modifier keys are no taps of their own; they come with the keys pressed under them.
std::vector<KeyPress> TapsMissed(const std::vector<KeyPress>& presses, const char down[]);

// Installs the keyboard's low-level callback that notes every press and release, and the
// display's callback that forgets the keys held when the focus leaves; needs install_keyboard
// and a graphics mode first, and is called again after each new graphics mode.
void WatchKeyTaps();

// Every key is up, as far as the taps go: the focus left, and their releases go elsewhere.
void ForgetHeldKeys();

// What that callback does with each scancode the library reports (bit 7 set: a release).
void NoteKeyEvent(int scancode);

// How many key presses the callback has noted so far: a wait that sees it change has a key
// to hand over.
unsigned KeyPressCount();

// Around a wait: the keys tapped between the two calls are kept. Waits may nest; the taps
// are kept when the outermost one ends.
void BeginKeyWait();
void EndKeyWait();

// Before a pass: puts the oldest kept tap into key[] (its modifiers too), as if held for this
// pass. After the handler: takes out again what it put in and the handler did not consume,
// unless the user holds it by now. Kept taps come one a pass, in the order they were pressed.
void PutBackKeyTap();
void TakeBackKeyTap();

// Whether a tap of the key is kept for a later pass (a kept Escape ends a wait as a held one
// does); and forgetting every kept tap, for tests.
bool KeyTapKept(int key);
// Whether any tap is kept for a later pass.
bool AnyKeyTapKept();
// Escape held, or tapped in an earlier wait, or the window's close button pressed: every
// wait ends at once.
bool EscapeWanted();
void ForgetKeyTaps();

// Typing, which needs every press in its order rather than the keys held in a pass: the
// presses noted from *next on, oldest first, with *next moved past them (a ring's worth at
// most: far more than anyone types in a pass).
std::vector<KeyPress> TakePresses(unsigned* next);
// Where the presses after the latest press of the key begin, so that what is typed just after
// the key that starts the typing belongs to it; the count now when the ring holds none.
unsigned PressesAfterLatest(int key);
// The kept taps are dropped, for typing reads them as presses; the entries of key[] that
// PutBackKeyTap set this pass are still taken back after the handler.
void DropKeptTaps();
// The presses typed after the key that ends the typing become kept taps for the passes after
// it, as a wait would have kept them (key[] gives those still down).
void KeepTaps(const std::vector<KeyPress>& presses);
// Whether the key is down as the callback last heard it.
bool KeyHeld(int key);
