// Start-up's steps that are more than one library call, in the order main takes them.
#pragma once

#include <chrono>

#include "shell/app.h"
#include "shell/machine/window.h"

// The three screen-sized bitmaps, made before the trays and handed to the app once it exists.
struct ScreenBitmaps {
    BITMAP* buffer;
    BITMAP* trayImage;
    BITMAP* view;
};

// Lets a write past the file-size limit fail with EFBIG instead of killing the program
// silently, so a save under such a limit ends as a failed save, the tray named.
void IgnoreFileSizeSignal();

// Starts the library; false, after saying so on standard error, when there is no display.
bool StartLibrary();

// Whether the window --scale asks for fits the desktop; false, after saying why on standard
// error, when it does not.
bool WindowFitsDesktop(const WindowChoice& choice);

// Sets the graphics mode the choice asks for (window.h); false, after telling the user, when
// there is none.
bool OpenScreen(const WindowChoice& choice);

// Creates buffer, trayImage and view, in that order, the size of the screen.
ScreenBitmaps CreateScreenBitmaps();

// The mouse, the keyboard (watched for taps during waits) and the timer, in that order.
void InstallInputAndTimer();

// Shows the title picture file until a key is pressed or a button clicked (the click is
// taken), when it can be loaded; how long that took.
std::chrono::steady_clock::duration ShowTitle(const char* file);

// The grey that the first progress bar sweeps to black.
void ClearScreenToGrey();

// Gives the app its bitmaps; the app does not own them.
void UseScreenBitmaps(App& app, const ScreenBitmaps& bitmaps);

// Frees the help screen's picture when the run ends under it, then the three bitmaps:
// trayImage, view, then buffer.
void DestroyScreenBitmaps(App& app);
