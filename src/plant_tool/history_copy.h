// A private copy of a history and its log, for one that SQLite could only read by making or
// changing files beside it: the copy is read instead, and removed afterwards.
#pragma once

#include <string>

struct HistoryCopy {
    // The private folder and the copy's History.db in it; empty until copied.
    std::string folder;
    std::string path;

    HistoryCopy() = default;
    HistoryCopy(const HistoryCopy&) = delete;
    HistoryCopy& operator=(const HistoryCopy&) = delete;
    // Removes the folder with everything SQLite made in it.
    ~HistoryCopy();
};

// Copies the history at path with its -wal or -journal into a new private folder; false
// with *error set when it cannot, leaving nothing behind.
bool CopyHistory(const std::string& path, HistoryCopy* copy, std::string* error);
