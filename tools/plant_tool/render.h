// Drawing a tray or one plant into a new memory bitmap, and the render subcommand.
#pragma once

#include <vector>

#include "plant.h"
#include "requests.h"

struct BITMAP;

// The whole tray as the program's tray picture holds it, with cells of cellSize pixels;
// at kCellSize this is PlantTray::Draw itself. Null when memory runs out.
BITMAP* RenderTray(const std::vector<Plant>& plants, int cellSize);

// One plant on black as the enlarged view draws it, grown with the picture's width.
BITMAP* RenderPlant(const Plant& plant, int width, int height);

// Each tray into its picture (800 x 560, cleared) as RenderTray draws it, one tray after the
// other on threads of their own, with WaitForRender's progress bar and time limit over all of
// them; false when the limit ran out first, the pictures then unfinished.
bool RenderTraysWithin(const std::vector<const std::vector<Plant>*>& trays,
                       const std::vector<BITMAP*>& pictures, double limitSeconds,
                       const char* subcommand);

int RunRender(const RenderRequest& request);
