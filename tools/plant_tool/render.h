// Drawing a tray or one plant into a new memory bitmap, and the render subcommand.
#pragma once

#include <vector>

#include "arguments.h"
#include "plant.h"

struct BITMAP;

// The whole tray as the program's tray picture holds it, with cells of cellSize pixels;
// at kCellSize this is PlantTray::Draw itself. Null when memory runs out.
BITMAP* RenderTray(const std::vector<Plant>& plants, int cellSize);

// One plant on black as the enlarged view draws it, grown with the picture's width.
BITMAP* RenderPlant(const Plant& plant, int width, int height);

int RunRender(const RenderRequest& request);
