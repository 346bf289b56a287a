// The history and pedigree subcommands: the steps of a Save folder's history, and a family tree.
#pragma once

#include <cstdint>
#include <string>

#include "plant_tool/requests.h"

struct HistoryStore;
struct HistoryCopy;

int RunHistory(const HistoryRequest& request);
int RunPedigree(const PedigreeRequest& request);

// Opens the Save folder's history for reading alone (from *copy when it must be), or says
// on standard error, as the command, why it cannot.
bool OpenSaveHistory(const char* command, const std::string& directory, HistoryStore* store,
                     HistoryCopy* copy);
// A time of the history as the listings print it, in local time: "2027-01-03 10:23:26".
std::string TimeText(int64_t seconds);
