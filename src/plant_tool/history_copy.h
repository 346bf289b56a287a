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

struct HistoryStore;

// Opens the history at path for reading alone; one whose log SQLite could only read by
// changing the files beside it is read from a private copy. False with store->error set.
bool OpenHistoryToRead(const std::string& path, HistoryStore* store, HistoryCopy* copy);
