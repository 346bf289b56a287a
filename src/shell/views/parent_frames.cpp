// The parent frames of the tray view and the breed prompt.
#include "shell/views/parent_frames.h"

#include <allegro.h>

#include <chrono>

#include "plants/random_source.h"
#include "trays/tray_layout.h"

static void DrawCellFrames(BITMAP* bitmap, Cell cell, int parent, FrameColour colour) {
    const int x = cell.column * kCellSize;
    const int y = cell.row * kCellSize;
    const int inner = colour(parent);
    rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1, inner);
    const int outer = colour(parent);
    rect(bitmap, x - 1, y - 1, x + kCellSize, y + kCellSize, outer);
}

void DrawParentFrames(BITMAP* bitmap, Cell parent1, Cell parent2, FrameColour colour) {
    DrawCellFrames(bitmap, parent1, 1, colour);
    DrawCellFrames(bitmap, parent2, 2, colour);
}

int SteadyParentColour(int parent) {
    return parent == 1 ? makecol(255, 0, 0) : makecol(0, 0, 255);
}

int MutationParentColour(int parent) {
    if (parent != 1) return SteadyParentColour(parent);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    // A new shade every 4 ms, the shades stepping by a prime so that frames look unrelated.
    const int green = static_cast<int>((ms / 4) * 53 % 128);
    return makecol(255, green, 0);
}

int FlickeringParentColour(int parent) {
    const int green = kw_source() % 128;
    return parent == 1 ? makecol(255, green, 0) : makecol(0, green, 255);
}
