// The history and pedigree subcommands: the steps of a Save folder's history, and a family tree.
#pragma once

#include "plant_tool/requests.h"

int RunHistory(const HistoryRequest& request);
int RunPedigree(const PedigreeRequest& request);
