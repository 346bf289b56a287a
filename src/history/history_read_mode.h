// How a history is opened for reading alone, so that nothing beside it is made or changed.
#pragma once

#include <string>

enum class HistoryReadMode {
    // No log beside the file: it holds every step, and SQLite is told it never changes.
    Immutable,
    // A log with its shared index: SQLite reads both and writes neither, whether a copy of
    // the program holds them or they were left by one that was stopped.
    SharedIndex,
    // A log without its index (or a rollback journal): SQLite would have to make or change
    // files beside the history to read it, so it is read from a private copy instead.
    PrivateCopy,
};

HistoryReadMode ChooseHistoryReadMode(const std::string& path);

// The URI that opens the history at path in that mode (PrivateCopy: the copy's own, which
// SQLite may change), for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string HistoryReadUri(const std::string& path, HistoryReadMode mode);
