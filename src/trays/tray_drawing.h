// The one drawing of a tray's cells: any cells, any cell size, through the fast path in tiles.
#pragma once

#include <vector>

#include "plants/draw_control.h"
#include "plants/draw_target.h"
#include "plants/plant.h"
#include "plants/progress.h"

struct BITMAP;

// Every cell is drawn as square tiles of this side, the last ones in a row or column cut to
// the cell: a tile's mask answers faster than the cell's, its clip alone hides more subtrees,
// and idle threads share out a slow cell. A tile of this side is one word of mask a row.
// Each tile walks its plant from the root: a bred tray's bushy cells draw sooner in four
// tiles than in sixteen, and the worst cells still split over four threads.
constexpr int kCellTileSize = 40;

// Tiles may be drawn in rounds: a tile that grows more segments than a round
// allows goes on in the next round, whose limit is kRoundGrowth times larger, and the last
// round has no limit. So a cell that never finishes holds up no other, at the cost of
// redrawing a few pixels.
constexpr long kFirstRoundSegments = 1L << 16;
constexpr long kRoundGrowth = 8;
constexpr int kLimitedRounds = 4;
// A single cell (a paste) takes at most this many of the drawing threads, so that cells
// pasted while others grow leave threads for the rest.
constexpr int kSingleCellWorkers = 4;

// Draws plants[k] into cell cells[k] (column + row * kColumns) of a grid of cells
// `cellSize` pixels wide in target: each plant clipped to its cell, then its white frame,
// exactly what DrawCell draws there; pixels outside the cells and within the cells not drawn
// are left alone, and the clip rectangle is left covering the whole bitmap.
// Under parts (one per cell, or null), cell k stops when parts[k]'s control says so, and
// parts[k] is marked done once the cell is drawn and framed. With firstRoundSegments above 0
// the tiles go in rounds, the first with that limit; at 0, in one go. report(k) comes on the
// calling thread, in the order of k, once cell k is done; a stopped cell is never reported.
// Plants are drawn with lines lineWidth pixels wide; the frames stay one pixel wide.
// Into a sink, cell k's segments that show go under group k, and the frame is the caller's
// to draw after them.
void DrawTrayCells(const DrawTarget& target, int cellSize, const std::vector<int>& cells,
                   const std::vector<Plant>& plants, DrawPart* parts = nullptr,
                   long firstRoundSegments = 0, const Progress& report = {}, int lineWidth = 1);
