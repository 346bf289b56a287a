// A cell's box: where a cell lies, where its plant stands, its clip and its white frame.
#pragma once

#include "trays/tray_layout.h"

struct BITMAP;

// Cell (column, row) of a grid of cells `size` pixels wide; the program's are kCellSize.
// Larger cells scale the root, the trunk and the thinnest branch with the cell; smaller
// ones (thumbnails) round the trunk to whole pixels, at least one.
struct CellBox {
    int x, y, size;
    int rootX, rootY;
    int trunkLength;
    float minLength;
};

CellBox CellAt(int column, int row, int size = kCellSize);

// Cell i of the grid in reading order.
inline CellBox CellAt(int index) {
    return CellAt(index % kColumns, index / kColumns);
}

// Sets the bitmap's clip rectangle to the cell.
void ClipToCell(BITMAP* bitmap, const CellBox& cell);

// The cell's frame in colour -1, over any plant pixels on its border.
void FrameCell(BITMAP* bitmap, const CellBox& cell);
