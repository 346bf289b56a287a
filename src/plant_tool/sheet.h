// The sheet subcommand: the ten trays of a Save folder in one picture, on a grid that fits a
// screen.
#pragma once

#include "plant_tool/requests.h"

int RunSheet(const SheetRequest& request);
