// Judging the logs beside a history file before SQLite sees them: only a log written for this
// very file is ever replayed or rolled back into it.
#pragma once

#include <string>

// What the -wal and -journal beside a history file are to it.
struct LogJudgement {
    // A log could not be read (no permission, an I/O error): nothing is judged or moved.
    bool passing = false;
    // Why a log does not belong to the file, or the file with its log is not a history;
    // empty when SQLite may open the file with its logs.
    std::string reason;
    // The log that is not the file's own when the file alone is a history (or a new file):
    // that log alone is at fault, and the file may be opened once it has gone aside.
    std::string log;
};

// path is a file whose first 100 bytes already passed as an SQLite file's. A -wal is taken
// when it would replay nothing, or when the file with its frames replayed (in memory, never
// on disk) is a history of this program holding the file's own first and latest steps and
// genomes. A hot -journal is taken when it would roll back nothing, or when the page 1 it
// restores is this file's own. Neither is ever taken beside a file that is not a history.
LogJudgement JudgeHistoryLogs(const std::string& path);
