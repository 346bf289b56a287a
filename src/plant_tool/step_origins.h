// Where the plants of each step came from: a breeding's parents and a paste's source, told by
// the tray and cell that held them when the step was made.
#pragma once

#include <string>
#include <vector>

#include "history/history_steps.h"

// One text per step, in the same order: "parents 3 (4,2) + 3 (5,2)" for a breeding, "from 3
// (4,2)" or "from clipboard" for a paste, "parent 3 (4,2), strength 2" for a mutation (a
// sweep's strength is "strengths 1-7 by row"), empty for the other kinds. A parent that no
// tray held then is "unknown".
std::vector<std::string> StepOrigins(const std::vector<StepSummary>& steps);
