// The history of every tray change: an SQLite file of steps and deduplicated genomes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "files/save_lock.h"
#include "plants/breeding.h"
#include "plants/plant.h"
#include "trays/plant_tray.h"
#include "trays/tray_file.h"

struct sqlite3;
struct sqlite3_stmt;

constexpr char kHistoryFileName[] = "Save/History.db";
static_assert(InSaveDirectory(kHistoryFileName), "the history is in the Save folder");
// A history without a Save folder lives in memory for the run only.
constexpr char kMemoryHistory[] = ":memory:";
// A history file that cannot be used is kept under this suffix, never overwritten.
constexpr char kHistoryDamagedSuffix[] = ".damaged";
// A log beside a sound history that is not its own goes aside alone under this suffix.
constexpr char kForeignLogSuffix[] = ".foreign";
// The files SQLite keeps beside a history, named by these suffixes after the history's name,
// and what each holds for it. A log or index kept aside keeps its suffix (path.damaged-wal,
// path-wal.foreign, ...).
struct HistoryCompanion {
    const char* suffix;
    const char* holds;
};
constexpr HistoryCompanion kHistoryCompanions[] = {
    {"-wal", "the log"}, {"-journal", "the journal"}, {"-shm", "the shared index"}};

// Damaged and Unread: random plants in place of a tray file that held no tray (cut short,
// too large, a folder) or that could not be read. Keep, Rename and Forget change the album.
enum class StepKind {
    Breed = 0,
    Randomise = 1,
    Paste = 2,
    File = 3,
    Mutate = 4,
    Damaged = 5,
    Unread = 6,
    // Steps of the album (album.h): no tray.
    Keep = 7,
    Rename = 8,
    Forget = 9
};
// A step of the album rather than of a tray.
constexpr bool IsAlbumStep(StepKind kind) {
    return kind == StepKind::Keep || kind == StepKind::Rename || kind == StepKind::Forget;
}
// The tray of an album step.
constexpr int kNoTray = -1;
const char* StepKindName(StepKind kind);
// The kind a name stands for; an unknown name is taken as File.
StepKind StepKindFromName(const std::string& name);

// Undo chain: a step is done, undone, or undone and then cut off by a newer step.
enum class StepState { Done = 0, Undone = 1, Dropped = 2 };

struct HistoryStore {
    sqlite3* db = nullptr;
    std::string path;
    bool readOnly = false;
    // Opened as a history this program writes: only such a file is ever changed on closing.
    bool writing = false;
    // Prepared statements by their text.
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    // Each tray's plants as the latest step left them, as genome ids; empty before the
    // history knows the tray.
    std::vector<int64_t> trays[kTrayCount];
    // Plants already read or written, by genome id, and the order they came in, oldest
    // first, so the oldest are forgotten first.
    std::unordered_map<int64_t, Plant> genomes;
    std::deque<int64_t> genomeOrder;
    // Genomes stored in the open transaction, forgotten again if it rolls back.
    std::vector<int64_t> pending;
    // The file's schema version (history_schema.h) once it has been checked; a file opened
    // only to be read may be older than the program's.
    int schemaVersion = 0;
    // Pages in the write-ahead log, as the latest commit left it.
    int logPages = 0;
    // Steps whose rows hold values no step can have: undo and redo pass over them.
    std::unordered_set<int64_t> skippedSteps;
    // Why the latest call failed, and SQLite's code for it (0 when SQLite did not fail).
    std::string error;
    int errorCode = 0;
};

// Opens the history at path (kMemoryHistory for one in memory), creating or migrating
// its schema; false with store->error set when it cannot be used. A file that is not a
// history of a version this program knows is left exactly as it is.
bool OpenHistoryStore(const std::string& path, HistoryStore* store);
// Opens an existing history without ever writing to it: no schema is made or migrated, and
// no file beside it is made or changed (see ChooseHistoryReadMode). A history that could only
// be read by changing them fails, unless path is a private copy, which SQLite may change.
bool OpenHistoryReadOnly(const std::string& path, HistoryStore* store, bool privateCopy = false);
void CloseHistoryStore(HistoryStore* store);

// A log that was not the history's own, kept aside at start-up while the history goes on.
struct ForeignLog {
    // Why it is not the file's own, naming the log.
    std::string reason;
    // The name it took: path-wal.foreign (then .foreign.1, ...), or the journal's.
    std::string aside;
};

// Opens the history of the Save folder as the program does at start-up. A log beside the
// file that is not its own, the file alone being a history, goes aside by itself (its index
// with it) and is added to *foreignLogs; the history stays in use with every step. A file
// that is not a history this program can use is kept aside as path.damaged (then
// .damaged.1, ...) with its logs, *aside set to that name and *reason to why; the history
// then starts anew. A file that cannot be opened for a passing reason (locked by a reader,
// no room, no permission) is left where it is, and the call fails.
bool OpenOrReplaceHistory(const std::string& path, HistoryStore* store, std::string* aside,
                          std::string* reason, std::vector<ForeignLog>* foreignLogs = nullptr);

// How long SQLite itself waits for another process to let go of the file, in milliseconds.
void SetHistoryWait(HistoryStore& store, int milliseconds);

// SQLite's code says another process holds the file for now: the step may be tried again.
bool HistoryLocked(int code);
// SQLite's code says the file itself is damaged (a malformed page, or not a database).
bool HistoryDamaged(int code);
// SQLite's code says a write could not be made for now (no room on the disk, an I/O error,
// no memory): nothing of the step was kept, and it may be tried again.
bool HistoryWriteFailed(int code);

// Closes a history found damaged in the run without folding its log into it, and keeps the
// file aside with its logs as start-up keeps a damaged one; *aside is the name it took.
// False, with the file left where it is, when it cannot be moved.
bool KeepDamagedHistoryAside(HistoryStore* store, std::string* aside);

// The log is folded into the file once it holds this many pages (1 MB).
constexpr int kFoldLogPages = 256;

// Folds the write-ahead log into the file once it has grown to kFoldLogPages, outside any
// step's commit: each commit is then one write and one flush of the log. True when it
// folded. A reader looking at an older state only postpones part of it.
bool FoldHistoryLog(HistoryStore& store);
