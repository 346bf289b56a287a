// History steps made while another process held the file, waiting to be recorded.
#pragma once

#include <chrono>
#include <deque>
#include <functional>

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
};

struct PendingSteps {
    // Oldest first: they are taken in the order they were made.
    std::deque<PendingStep> steps;
    // Since when the oldest has found the file locked.
    bool waiting = false;
    std::chrono::steady_clock::time_point lockedSince;
};
