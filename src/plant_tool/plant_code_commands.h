// The code and put subcommands: a plant of a tray file as a plant code, and back into a cell.
#pragma once

#include "plant_tool/requests.h"

int RunCode(const CodeRequest& request);
int RunPut(const PutRequest& request);
