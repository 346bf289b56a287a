// The progress marks that long operations paint straight onto the screen.
#pragma once

#include "plants/progress.h"

// The black bar of Randomise and breeding: after step i it covers the columns 0 to
// i * 800 / 69 of the picture over the full height. Each step paints only the columns it adds to
// those painted before, so the screen holds what filling the whole bar would leave, as long as
// nothing else paints it during a sweep; a sweep that starts again at step 0 starts afresh.
struct ProgressBar {
    // The rightmost column painted so far in this sweep.
    int paintedRight = -1;
    void operator()(int step);
};

// Fills cell `step` of the grid (in reading order) white: the mark of a tray's drawing.
void PaintFinishedCell(int step);
