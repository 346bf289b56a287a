// The program's place on the desktop: a window showing the 800 x 600 picture scaled by a
// whole factor, or the library's full screen, the close button, and the switch between them.
#pragma once

#include <string>

struct BITMAP;

// How the picture should reach the desktop, as the command line asks.
struct WindowChoice {
    // The factor --scale asked for; 0 chooses the largest that fits the desktop.
    int scale = 0;
    bool fullscreen = false;
};

// The largest factor --scale takes: a 6400 x 4800 window is beyond any desktop made yet.
constexpr int kMaxScale = 8;

// What the desktop keeps beside a window the program chooses the size of: a panel and the
// window's own frame, across and down.
constexpr int kDesktopRoomAcross = 32;
constexpr int kDesktopRoomDown = 96;

// The largest whole factor whose window, with the room above, fits a desktop of that size;
// 0 when not even the 800 x 600 window does.
int FittingScale(int desktopWidth, int desktopHeight);

// The desktop's size in pixels as the library reads it from the display; false when it
// cannot tell.
bool DesktopSize(int* width, int* height);

// Whether the window --scale asks for fits the desktop at all, room or none; when not, *error
// says so and names the largest factor that fits. A full screen and the chosen factor always
// fit.
bool ScaleFitsDesktop(const WindowChoice& choice, int desktopWidth, int desktopHeight,
                      std::string* error);

// Sets the graphics mode the choice asks for, trying the colour depths 32, 16, 24 and 15 in
// that order: the window at its factor, or the full screen when asked or when even factor 1
// leaves the desktop no room (there the picture sits at (0, 0) without a frame), and the
// full screen, the depths in the same order, when no depth gives the window. Titles the
// window and watches its close button. False when no depth gives a mode.
bool SetWindowMode(const WindowChoice& choice);

// Switches between the window and the full screen at the screen's depth, keeping the
// window's factor; when the other mode cannot be set, the one before is set again. False
// only when neither can be set, and there is no screen left.
bool SwitchFullScreen();

// Whether the screen is the library's full screen now.
bool OnFullScreen();

// The factor each picture pixel is scaled by on the screen: 1 on the full screen.
int ScreenScale();

// Puts the top-left 800 x 600 pixels of picture onto the screen, each pixel a square of
// ScreenScale() screen pixels: the one way anything reaches the screen whole.
void PutPictureOnScreen(BITMAP* picture);

// Fills the picture's rectangle (x1, y1)-(x2, y2), inclusive, on the screen, scaled.
void FillOnScreen(int x1, int y1, int x2, int y2, int colour);

// The window manager's close button was pressed: the program saves and quits as on Escape.
bool CloseWanted();
// What the close button's callback does; and forgetting it, for tests.
void NoteCloseButton();
void ForgetCloseButton();
