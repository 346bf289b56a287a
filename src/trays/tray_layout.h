// Geometry of a tray: a 10 x 7 grid of 80 x 80 cells over the top 800 x 560 pixels.
#pragma once

constexpr int kColumns = 10;
constexpr int kRows = 7;
constexpr int kPlantsPerTray = kColumns * kRows;
constexpr int kCellSize = 80;
constexpr int kGridWidth = kColumns * kCellSize;
constexpr int kGridHeight = kRows * kCellSize;

// Where and how a plant is drawn inside its cell.
constexpr int kCellRootX = 39;
constexpr int kCellRootY = 69;
constexpr int kCellTrunkLength = 8;
constexpr float kCellMinLength = 0.25f;
constexpr int kDrawDepth = 16;

// Progress marks: black bar sweeps, white cell fills. -1 is all bits set, white at every depth.
constexpr int kColourWhite = -1;
constexpr int kColourBlack = 0;
