// The render subcommand, and the drawing of several trays under one time limit.
#pragma once

#include <vector>

#include "plant_tool/requests.h"
#include "plants/plant.h"

struct PlantLayer;

// Each tray into its layer (10 x 7 cells of cellSize, which the layer then holds; a tray of
// fewer plants fills the first of them) as the one tray drawing draws it, all in one job, with
// WaitForRender's progress bar and time limit over all of them; false when the limit ran out first,
// the layers then unfinished.
bool RenderTraysWithin(const std::vector<const std::vector<Plant>*>& trays,
                       const std::vector<PlantLayer*>& layers, int cellSize, double limitSeconds,
                       const char* subcommand);

int RunRender(const RenderRequest& request);
