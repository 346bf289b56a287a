// Opening and closing the history file, and keeping aside one that cannot be used.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "files/atomic_file.h"
#include "files/file_read.h"
#include "files/file_replace.h"
#include "history/genome_codec.h"
#include "history/history_read_mode.h"
#include "history/history_schema.h"
#include "history/history_store.h"
#include "history/log_judge.h"
#include "history/sql_statement.h"
#include "history/sqlite_format.h"

namespace {

// Set on the connection only, so a file that turns out not to be a history is left as it
// is. The write-ahead log is folded into the file by FoldHistoryLog, never inside a commit,
// and cut back to this size after.
constexpr char kConnectionSettings[] =
    "PRAGMA busy_timeout = 1000;"
    "PRAGMA synchronous = FULL;"
    "PRAGMA wal_autocheckpoint = 0;"
    "PRAGMA journal_size_limit = 1048576;";

// Pages of the log after the latest commit.
int CountLogPages(void* store, sqlite3*, const char*, int pages) {
    static_cast<HistoryStore*>(store)->logPages = pages;
    return SQLITE_OK;
}

// What the file's first bytes and its length say, before SQLite reads it: SQLite itself
// takes a zero-byte file for an empty database and reads a cut one until it meets the cut.
bool JudgeHeader(const std::string& path, std::string* reason) {
    const long size = IdentityOf(path).size;
    if (size < 0) {
        *reason = "not a regular file";
        return false;
    }
    if (size == 0) {
        *reason = "empty (zero bytes)";
        return false;
    }
    std::vector<unsigned char> header;
    int error = 0;
    switch (ReadFileHead(path, &header, &error, kSqliteHeaderSize)) {
        case FileRead::Ok: break;
        case FileRead::Failed: *reason = std::strerror(error); return false;
        // Gone or replaced since it was looked at.
        case FileRead::Missing:
        case FileRead::NotRegular: *reason = "not a regular file"; return false;
    }
    if (header.size() < kSqliteHeaderSize ||
        std::memcmp(header.data(), kSqliteMagic, sizeof kSqliteMagic) != 0) {
        *reason = "not an SQLite file";
        return false;
    }
    const long pageSize = SqlitePageSize(header.data());
    if (!IsSqlitePageSize(static_cast<uint32_t>(pageSize))) {
        *reason = "not an SQLite file (page size " + std::to_string(pageSize) + ")";
        return false;
    }
    // While a log is waiting to be folded in, the file may legitimately be shorter.
    if (IdentityOf(path + "-wal").size > 0) return true;
    const bool countValid = SqliteWord(header.data() + 24) == SqliteWord(header.data() + 92);
    const long pages = static_cast<long>(SqliteWord(header.data() + 28));
    if (size % pageSize != 0 || (countValid && pages * pageSize > size)) {
        *reason = "truncated (" + std::to_string(size) + " bytes of " +
                  std::to_string(countValid ? pages * pageSize : size) + ")";
        return false;
    }
    return true;
}

bool LoadTrayRows(HistoryStore& store, std::string* reason) {
    for (std::vector<int64_t>& ids : store.trays) ids.clear();
    Query q(store, "SELECT tray, genomes FROM tray");
    while (q.Next()) {
        const int64_t tray = q.Int(0);
        std::vector<int64_t> ids;
        const std::vector<unsigned char> blob = q.Blob(1);
        if (tray < 0 || tray >= kTrayCount || !UnpackIds(blob.data(), blob.size(), &ids) ||
            ids.size() != kPlantsPerTray) {
            *reason = "tray " + std::to_string(tray) + " is not a list of 70 plants";
            return false;
        }
        store.trays[tray] = ids;
    }
    if (q.Failed()) {
        *reason = store.error;
        return false;
    }
    return true;
}

bool Open(const std::string& path, int flags, HistoryStore* store) {
    CloseHistoryStore(store);
    store->path = path;
    store->readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    if (sqlite3_open_v2(path.c_str(), &store->db, flags, nullptr) != SQLITE_OK) {
        store->error = store->db ? sqlite3_errmsg(store->db) : "out of memory";
        store->errorCode = store->db ? sqlite3_extended_errcode(store->db) : SQLITE_NOMEM;
        CloseHistoryStore(store);
        return false;
    }
    sqlite3_extended_result_codes(store->db, 1);
    return true;
}

// Moves the logs of a history that is kept aside along with it, so they can never be
// replayed into the new file.
void KeepLogAside(const std::string& path, const std::string& aside) {
    for (const HistoryCompanion& companion : kHistoryCompanions) {
        const std::string suffix = companion.suffix;
        const std::string log = path + suffix;
        if (!PathExists(log)) continue;
        std::string logAside;
        if (aside.empty() || PathExists(aside + suffix) ||
            std::rename(log.c_str(), (aside + suffix).c_str()) != 0)
            MoveAside(log, kHistoryDamagedSuffix, &logAside);
    }
}

// A file this user may not read or write, or a folder where the logs cannot be made, says
// nothing of the history in it: judged first, so such a file is never taken for damage.
bool Permitted(const std::string& path, std::string* reason) {
    std::vector<std::string> names = {path};
    for (const HistoryCompanion& companion : kHistoryCompanions)
        names.push_back(path + companion.suffix);
    for (const std::string& name : names) {
        if (!PathExists(name) || access(name.c_str(), R_OK | W_OK) == 0) continue;
        if (errno != EACCES && errno != EPERM && errno != EROFS) continue;
        *reason = name + ": " + std::strerror(errno);
        return false;
    }
    const std::string folder = DirectoryOf(path);
    if (access(folder.c_str(), W_OK | X_OK) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        *reason = folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Failures that say nothing of the file's contents: it stays where it is.
bool PassingFailure(int code) {
    if (HistoryLocked(code) || HistoryWriteFailed(code)) return true;
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT: return true;
    }
    return false;
}

// OpenHistoryStore, with what the logs beside the file were judged to be.
bool OpenJudged(const std::string& path, HistoryStore* store, LogJudgement* logs) {
    store->errorCode = 0;
    *logs = LogJudgement();
    if (path != kMemoryHistory) {
        if (!Permitted(path, &store->error)) {
            store->errorCode = SQLITE_PERM;
            return false;
        }
        if (PathExists(path)) {
            if (!JudgeHeader(path, &store->error)) return false;
            *logs = JudgeHistoryLogs(path);
            if (logs->passing) store->errorCode = SQLITE_IOERR;
            store->error = logs->reason;
            if (!logs->reason.empty()) return false;
        }
    }
    if (!Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, store)) return false;
    std::string reason;
    if (!ExecSql(*store, kConnectionSettings) || !MigrateHistory(*store, &reason) ||
        !LoadTrayRows(*store, &reason)) {
        if (!reason.empty()) store->error = reason;
        const std::string error = store->error;
        const int code = store->errorCode;
        CloseHistoryStore(store);
        store->error = error;
        store->errorCode = code;
        return false;
    }
    store->writing = true;
    sqlite3_wal_hook(store->db, CountLogPages, store);
    return true;
}

// A log that is not the file's own goes aside alone; the index of a write-ahead log goes
// with it, since it indexes that log and no other.
bool KeepForeignLogAside(const std::string& path, const std::string& log, ForeignLog* kept) {
    if (!MoveAside(log, kForeignLogSuffix, &kept->aside)) return false;
    const std::string index = path + "-shm";
    std::string indexAside;
    if (log == path + "-wal" && PathExists(index)) MoveAside(index, kForeignLogSuffix, &indexAside);
    return true;
}

}  // namespace

bool OpenHistoryStore(const std::string& path, HistoryStore* store) {
    LogJudgement logs;
    return OpenJudged(path, store, &logs);
}

bool OpenHistoryReadOnly(const std::string& path, HistoryStore* store, bool privateCopy) {
    if (!PathExists(path)) {
        store->error = "there is no history";
        return false;
    }
    if (!JudgeHeader(path, &store->error)) return false;
    const HistoryReadMode mode =
        privateCopy ? HistoryReadMode::PrivateCopy : ChooseHistoryReadMode(path);
    if (mode == HistoryReadMode::PrivateCopy && !privateCopy) {
        store->error = "its log cannot be read without changing the files beside it";
        return false;
    }
    const int flags =
        SQLITE_OPEN_URI | (privateCopy ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (!Open(HistoryReadUri(path, mode), flags, store)) return false;
    std::string reason;
    store->errorCode = 0;
    if (!ExecSql(*store, "PRAGMA busy_timeout = 1000") || !CheckHistorySchema(*store, &reason) ||
        !LoadTrayRows(*store, &reason)) {
        const std::string error = reason.empty() ? store->error : reason;
        CloseHistoryStore(store);
        store->error = error;
        return false;
    }
    return true;
}

void CloseHistoryStore(HistoryStore* store) {
    for (auto& entry : store->statements) sqlite3_finalize(entry.second);
    store->statements.clear();
    // Between runs the file keeps no log, so that reading it creates no files beside it;
    // this fails harmlessly while a reader is looking.
    if (store->db && store->writing && store->path != kMemoryHistory)
        sqlite3_exec(store->db, "PRAGMA busy_timeout = 0; PRAGMA journal_mode = DELETE", nullptr,
                     nullptr, nullptr);
    if (store->db) sqlite3_close(store->db);
    store->db = nullptr;
    store->writing = false;
    store->genomes.clear();
    store->genomeOrder.clear();
    store->pending.clear();
    store->skippedSteps.clear();
    for (std::vector<int64_t>& ids : store->trays) ids.clear();
}

bool OpenOrReplaceHistory(const std::string& path, HistoryStore* store, std::string* aside,
                          std::string* reason, std::vector<ForeignLog>* foreignLogs) {
    aside->clear();
    reason->clear();
    if (path == kMemoryHistory) return OpenHistoryStore(path, store);
    if (!PathExists(path)) {
        // A log without its file belongs to no history this program can read.
        KeepLogAside(path, "");
        return OpenHistoryStore(path, store);
    }
    // Each log that is not the file's own goes aside by itself, and the file is judged again
    // without it: a foreign log says nothing of the history beside it.
    LogJudgement logs;
    bool opened = OpenJudged(path, store, &logs);
    for (size_t k = 0; !opened && !logs.log.empty() && k < std::size(kHistoryCompanions); k++) {
        ForeignLog kept{logs.reason, ""};
        if (!KeepForeignLogAside(path, logs.log, &kept)) {
            store->error = logs.reason + ", and it cannot be kept aside: " + std::strerror(errno);
            store->errorCode = SQLITE_CANTOPEN;
            return false;
        }
        if (foreignLogs) foreignLogs->push_back(kept);
        opened = OpenJudged(path, store, &logs);
    }
    if (opened) return true;
    if (PassingFailure(store->errorCode)) return false;
    *reason = store->error;
    if (!MoveAside(path, kHistoryDamagedSuffix, aside)) {
        store->error = "it cannot be kept aside: " + std::string(std::strerror(errno));
        aside->clear();
        return false;
    }
    KeepLogAside(path, *aside);
    return OpenHistoryStore(path, store);
}

bool FoldHistoryLog(HistoryStore& store) {
    if (!store.db || !store.writing || store.logPages < kFoldLogPages) return false;
    int logged = 0, folded = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    if (rc == SQLITE_OK && logged == folded) store.logPages = 0;
    return rc == SQLITE_OK;
}

bool HistoryLocked(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

bool HistoryDamaged(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

bool HistoryWriteFailed(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN: return true;
    }
    return false;
}

bool KeepDamagedHistoryAside(HistoryStore* store, std::string* aside) {
    const std::string path = store->path;
    // Closing would fold the log into the damaged file and switch its journal mode: the file
    // and its log go aside exactly as they are.
    if (store->db) sqlite3_db_config(store->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    store->writing = false;
    CloseHistoryStore(store);
    aside->clear();
    if (path == kMemoryHistory || !MoveAside(path, kHistoryDamagedSuffix, aside)) return false;
    KeepLogAside(path, *aside);
    return true;
}

void SetHistoryWait(HistoryStore& store, int milliseconds) {
    if (store.db) sqlite3_busy_timeout(store.db, milliseconds);
}
