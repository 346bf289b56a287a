// The command lines of plant-tool's history and pedigree subcommands.
#pragma once

#include <string>
#include <vector>

#include "arguments.h"

struct HistoryRequest {
    std::string directory;
};

struct PedigreeRequest {
    std::string directory;
    std::string output;
    // -1 lies outside the accepted range and marks a tray not given; ParsePedigree refuses the
    // request while it stays, and treats column the same way.
    int tray = -1;
    int column = -1;
    int row = -1;
    int generations = 3;
    bool provenance = false;
};

// The request must arrive with an empty directory.
Parse ParseHistory(const std::vector<std::string>& words, HistoryRequest* request,
                   std::string* error);
Parse ParsePedigree(const std::vector<std::string>& words, PedigreeRequest* request,
                    std::string* error);
