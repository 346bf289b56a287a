// The code and put subcommands: a plant of a tray file as a plant code, and back into a cell.
#pragma once

#include "plant_tool/requests.h"
#include "plants/plant.h"

int RunCode(const CodeRequest& request);
int RunPut(const PutRequest& request);
// Prints the plant's code on a line of its own; 0, or 1 when standard output failed.
int PrintPlantCode(const Plant& plant);
