// The pointer as the handlers read it: in picture pixels, and with every change of the
// buttons seen, even a press and release that both came between two passes.
#pragma once

// The pointer's place in the 800 x 600 picture and its buttons (1 left, 2 right).
struct PointerState {
    int x;
    int y;
    int buttons;
};

// The pointer this pass: the next button change kept from the library's input thread while
// there is one the passes have not shown yet, else the library's pointer now; its place
// divided by the screen's factor (window.h).
PointerState ReadPointer();

// The wheel's notches since the last take, up positive. The library counts every notch in
// mouse_z, so notches that come and go between two passes are all seen, in their sum.
int TakeWheelNotches();

// Installs the mouse callback that notes every button change with its place; needs
// install_mouse first.
void WatchButtons();

// What that callback does with the library's flags; the buttons and place are read from
// mouse_b and mouse_pos as the callback is called.
void NoteMouseEvent(int flags);

// How many button changes the callback has noted: a wait that sees it change ends.
unsigned ButtonChangeCount();

// Whether a noted change is still to be shown by a later pass: the loop may not sleep then.
bool ButtonChangeKept();

// Before a pass: takes the next noted change for ReadPointer to show, when one is left, so
// passes see each press and release in turn, one a pass; false when there was none.
bool NextButtonChange();

// The changes noted so far, and the wheel's notches, are not to be shown: after the title picture
// they dismissed, and for tests.
void ForgetButtonChanges();

// For tests: the buttons are the library's own again, as when nothing watches them.
void UnwatchButtons();
