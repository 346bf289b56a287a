// History steps made while the file could not take them (another process held it, the disk
// was full), waiting to be recorded.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>

struct HistoryStore;

// One step, or one undo or redo, not yet taken by the history.
struct PendingStep {
    // What it is, for the line on standard error when it fails.
    const char* what;
    // An undo or redo, which changes the trays when it is taken: one still waiting when the
    // trays have been written at the end is dropped, so the history stays what they hold.
    bool movesTrays;
    // Records it; false with the store's error set when it could not.
    std::function<bool(HistoryStore&)> take;
    // A keep, rename or forget: the trays never hold it, so a history that goes on in memory
    // takes it in its turn rather than dropping it with the trays' steps.
    bool album = false;
};

struct PendingSteps {
    // Oldest first: they are taken in the order they were made.
    std::deque<PendingStep> steps;
    // Since when the oldest has found the file locked.
    bool waiting = false;
    std::chrono::steady_clock::time_point lockedSince;
    // Why the oldest could not be written for a passing reason (a full disk, an I/O error),
    // and when it was last tried; empty while no write has failed so.
    std::string unwritten;
    std::chrono::steady_clock::time_point triedAt;
};
