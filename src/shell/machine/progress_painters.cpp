// The black progress bar and the white finished cells, painted on the screen.
#include "shell/machine/progress_painters.h"

#include <allegro.h>

#include <algorithm>

#include "shell/machine/screen.h"
#include "shell/machine/window.h"
#include "trays/tray_layout.h"

// The bar's right edge after item i of 70: the divisor is 69, so the last item covers the width.
constexpr int kProgressDivisor = 69;

void ProgressBar::operator()(int step) {
    // The next frame covers the marks; without a screen there is nothing to show them on.
    if (!screen) return;
    const int right = step * kScreenWidth / kProgressDivisor;
    const int left = step == 0 ? 0 : paintedRight + 1;
    if (left <= right) FillOnScreen(left, 0, right, kScreenHeight - 1, kColourBlack);
    paintedRight = step == 0 ? right : std::max(paintedRight, right);
}

void PaintFinishedCell(int step) {
    if (!screen) return;
    const int x = step % kColumns * kCellSize;
    const int y = step / kColumns * kCellSize;
    FillOnScreen(x, y, x + kCellSize - 1, y + kCellSize - 1, kColourWhite);
}
