// Start-up's steps that are more than one library call, in the order main takes them.
#pragma once

#include <chrono>

#include "shell/app.h"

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

// Sets the 800 x 600 graphics mode; false, after telling the user, when there is none.
bool OpenScreen();

// Tries the colour depths 32, 16, 24 and 15 in that order; false when none gives a mode.
bool SetGraphicsMode();

// Creates buffer, trayImage and view, in that order, the size of the screen.
ScreenBitmaps CreateScreenBitmaps();

// The mouse, the keyboard (watched for taps during waits) and the timer, in that order.
void InstallInputAndTimer();

// Shows the title picture file until a key is pressed, when it can be loaded; how long
// that took.
std::chrono::steady_clock::duration ShowTitle(const char* file);

// The grey that the first progress bar sweeps to black.
void ClearScreenToGrey();

// Gives the app its bitmaps; the app does not own them.
void UseScreenBitmaps(App& app, const ScreenBitmaps& bitmaps);

// Frees the help screen's picture when the run ends under it, then the three bitmaps:
// trayImage, view, then buffer.
void DestroyScreenBitmaps(App& app);
