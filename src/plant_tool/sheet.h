// The sheet subcommand: the ten trays of a Save folder in one picture that fits a screen.
#pragma once

#include "plant_tool/requests.h"

int RunSheet(const SheetRequest& request);
