// How the enlarged view draws a plant: the view's size, the root, the trunk, the thinnest branch.
#pragma once

// The view the enlarged plant is drawn for: 800 x 600, the program's whole screen.
constexpr int kEnlargedViewWidth = 800;
constexpr int kEnlargedViewHeight = 600;

// After a reset the root stands at half the width and three quarters of the height.
constexpr double kResetLength = 60.0;
constexpr double kResetRootXFraction = 0.5;
constexpr double kResetRootYFraction = 3.0 * 0.25;

// Thin branches still end at 1.5 pixels however far the plant is zoomed.
constexpr float kEnlargedMinLength = 1.5f;

// The tiles each view is drawn in. Unzoomed, a bushy plant crowds a few tiles while the
// rest are empty: small tiles share that crowd out over the threads. Zoomed, every tile
// walks the plant's upper levels, far outside the view, again: fewer tiles walk them less.
constexpr int kEnlargedTileSize = 64;
constexpr int kZoomedTileSize = 256;
