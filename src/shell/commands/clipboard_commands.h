// K and I in the tray view: a plant's code onto the desktop clipboard, and a plant code from
// the clipboard into a cell, both settled in later passes so no frame waits on the display.
#pragma once

#include "shell/app.h"

// After the screen is open: the program's own connection to the display for the clipboard.
// A run without one says so when K or I is pressed.
void OpenClipboard(App& app);
// At the very end: what the program offered stops being offered.
void CloseClipboard(App& app);

// K over a plant: its code becomes CLIPBOARD and PRIMARY, "Plant code copied" once held.
void CopyPlantCode(App& app, Cell cell);
// The same for any plant (one of the album's); the caller names it in lastAction.
void CopyCodeOf(App& app, const Plant& plant);
// I over a cell: asks for CLIPBOARD; the answer fills the cell, or says why it does not.
void PastePlantCode(App& app, Cell cell);

// Once a pass, after the handler: answers other programs' requests, and carries out a K or I
// whose answer has come. True when it did, so the frame must be composed: its message or
// pasted cell comes with no input of the pass.
bool ServeClipboard(App& app);
