// The boxes of a tray's cells, their clip and their frame.
#include "trays/cell_box.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

CellBox CellAt(int column, int row, int size) {
    const double scale = static_cast<double>(size) / kCellSize;
    CellBox cell;
    cell.x = column * size;
    cell.y = row * size;
    cell.size = size;
    cell.rootX = cell.x + static_cast<int>(kCellRootX * scale);
    cell.rootY = cell.y + static_cast<int>(kCellRootY * scale);
    if (size >= kCellSize) {
        cell.trunkLength = static_cast<int>(kCellTrunkLength * scale);
        cell.minLength = static_cast<float>(kCellMinLength * scale);
    } else {
        // A trunk is whole pixels: truncated, a small cell's would shrink to nothing, so it
        // is rounded, and the thinnest branch follows it to keep the program's branches.
        cell.trunkLength = std::max(1, static_cast<int>(std::lround(kCellTrunkLength * scale)));
        cell.minLength = static_cast<float>(static_cast<double>(kCellMinLength) * cell.trunkLength /
                                            kCellTrunkLength);
    }
    return cell;
}

void ClipToCell(BITMAP* bitmap, const CellBox& cell) {
    set_clip_rect(bitmap, cell.x, cell.y, cell.x + cell.size - 1, cell.y + cell.size - 1);
}

void FrameCell(BITMAP* bitmap, const CellBox& cell) {
    rect(bitmap, cell.x, cell.y, cell.x + cell.size - 1, cell.y + cell.size - 1, kColourWhite);
}
