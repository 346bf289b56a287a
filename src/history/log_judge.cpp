// Reading a history's -wal and -journal as SQLite would replay them, into memory only, and
// judging what the file would become.
#include "history/log_judge.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/file_read.h"
#include "files/little_endian.h"
#include "history/history_schema.h"
#include "history/history_store.h"
#include "history/sqlite_format.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The write-ahead log (SQLite's file format, section 4): a 32-byte header, then frames of a
// 24-byte header and one page. The magic's low bit says the checksums are big-endian.
constexpr uint32_t kWalVersion = 3007000;
constexpr size_t kWalHeaderSize = 32;
constexpr size_t kWalFrameHeaderSize = 24;

// The rollback journal (section 3): magic, record count, checksum nonce, the file's pages
// before the transaction, sector size and page size; the records start one sector in.
constexpr size_t kJournalHeaderSize = 28;
constexpr uint32_t kJournalCountFromSize = 0xffffffff;

// Header bytes a transaction of this program may change: the read and write versions (the
// journal mode), the change counter and the version it is valid for.
constexpr size_t kVersionBytes = 18, kCounterBytes = 24, kValidForBytes = 92;

// SQLite's log checksum over n bytes (a multiple of 8), carried on from s.
void WalChecksum(bool bigEndian, const unsigned char* data, size_t n, uint32_t s[2]) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint32_t x0 = bigEndian ? SqliteWord(data + i) : DecodeWord(data + i);
        const uint32_t x1 = bigEndian ? SqliteWord(data + i + 4) : DecodeWord(data + i + 4);
        s[0] += x0 + s[1];
        s[1] += x1 + s[0];
    }
}

// What replaying a log would do to the file: its pages in order, and its length after.
struct Replay {
    uint32_t pageSize = 0;
    uint32_t pages = 0;
    // Page number and where its new bytes are in the log.
    std::vector<std::pair<uint32_t, size_t>> writes;
};

// The frames SQLite would replay: those whose salts and running checksum hold, up to the
// last that ends a transaction. False when there are none.
bool ReadWal(const Bytes& wal, Replay* replay) {
    if (wal.size() < kWalHeaderSize) return false;
    const uint32_t magic = SqliteWord(wal.data());
    if ((magic & ~1u) != kWalMagic || SqliteWord(wal.data() + 4) != kWalVersion) return false;
    const bool bigEndian = magic & 1;
    uint32_t s[2] = {0, 0};
    WalChecksum(bigEndian, wal.data(), 24, s);
    if (s[0] != SqliteWord(wal.data() + 24) || s[1] != SqliteWord(wal.data() + 28)) return false;
    const uint32_t pageSize = SqliteWord(wal.data() + 8);
    if (!IsSqlitePageSize(pageSize)) return false;
    replay->pageSize = pageSize;
    size_t committed = 0;
    std::vector<std::pair<uint32_t, size_t>> frames;
    for (size_t at = kWalHeaderSize; at + kWalFrameHeaderSize + pageSize <= wal.size();
         at += kWalFrameHeaderSize + pageSize) {
        const unsigned char* frame = wal.data() + at;
        if (std::memcmp(frame + 8, wal.data() + 16, 8) != 0) break;
        WalChecksum(bigEndian, frame, 8, s);
        WalChecksum(bigEndian, frame + kWalFrameHeaderSize, pageSize, s);
        if (s[0] != SqliteWord(frame + 16) || s[1] != SqliteWord(frame + 20)) break;
        const uint32_t page = SqliteWord(frame);
        if (page == 0) break;
        frames.emplace_back(page, at + kWalFrameHeaderSize);
        if (SqliteWord(frame + 4) != 0) {
            committed = frames.size();
            replay->pages = SqliteWord(frame + 4);
        }
    }
    frames.resize(committed);
    replay->writes = std::move(frames);
    return committed > 0;
}

// The file as a read-only database in memory, whatever its header says of the journal mode.
struct Image {
    Bytes bytes;
    sqlite3* db = nullptr;
    ~Image() {
        if (db) sqlite3_close(db);
    }
    bool Open() {
        if (bytes.size() < kSqliteHeaderSize) return false;
        bytes[kVersionBytes] = bytes[kVersionBytes + 1] = 1;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK) return false;
        return sqlite3_deserialize(db, "main", bytes.data(), bytes.size(), bytes.size(),
                                   SQLITE_DESERIALIZE_READONLY) == SQLITE_OK;
    }
};

// One value a query gives, as text; empty when it fails or finds nothing.
std::string Value(sqlite3* db, const char* sql, int64_t id = 0) {
    sqlite3_stmt* s = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(s, 1, id);
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return value;
}

constexpr char kStepRow[] =
    "SELECT quote(time) || quote(kind) || quote(tray) || quote(cells) || quote(before) || "
    "quote(after) || quote(parent1) || quote(parent2) FROM step WHERE id = ?";
constexpr char kGenomeRow[] =
    "SELECT quote(hash) || quote(chromosomes) || quote(parent1) || quote(parent2) || "
    "quote(origins) || quote(fresh) FROM genome WHERE id = ?";

// The rows that tie a history to its past, which no step ever changes: the first and the
// latest step and genome, as text. Empty when the file holds none or cannot be read.
std::vector<std::string> Anchors(sqlite3* alone, sqlite3* other) {
    std::vector<std::string> rows;
    static const char* const kIds[] = {"SELECT min(id) FROM step", "SELECT max(id) FROM step",
                                       "SELECT min(id) FROM genome", "SELECT max(id) FROM genome"};
    for (int k = 0; k < 4; k++) {
        const std::string id = Value(alone, kIds[k]);
        if (id.empty()) continue;
        const char* row = k < 2 ? kStepRow : kGenomeRow;
        const int64_t number = std::strtoll(id.c_str(), nullptr, 10);
        const std::string mine = Value(alone, row, number);
        if (mine.empty()) continue;
        rows.push_back(mine);
        rows.push_back(Value(other, row, number));
    }
    return rows;
}

// The file alone is a history of this program, or a new file that is not yet anything.
bool IsHistoryOrNew(Image& alone, std::string* reason) {
    const uint32_t application = SqliteWord(alone.bytes.data() + kSqliteApplicationIdAt);
    if (application == static_cast<uint32_t>(kHistoryApplicationId)) return true;
    if (application == 0 && Value(alone.db, "SELECT count(*) FROM sqlite_master") == "0")
        return true;
    *reason = "not a plant history (an SQLite file of another program)";
    return false;
}

std::string JudgeWal(const std::string& path, Image& alone, const Bytes& wal) {
    Replay replay;
    if (!ReadWal(wal, &replay)) return "";
    const std::string log = path + "-wal";
    const uint32_t pageSize = SqlitePageSize(alone.bytes.data());
    if (replay.pageSize != pageSize)
        return log + " is not its log (pages of " + std::to_string(replay.pageSize) + " bytes)";
    // Every page a log adds to the file is one of its frames: a length past that is made up,
    // and is never allocated.
    const size_t filePages = alone.bytes.size() / pageSize;
    if (replay.pages > filePages + replay.writes.size())
        return log + " is not its log (it makes the file " + std::to_string(replay.pages) +
               " pages long)";
    Image replayed;
    replayed.bytes = alone.bytes;
    for (const auto& write : replay.writes) {
        // Pages past the file's length after the commit are cut off anyway.
        if (write.first > replay.pages) continue;
        const size_t at = static_cast<size_t>(write.first - 1) * pageSize;
        if (replayed.bytes.size() < at + pageSize) replayed.bytes.resize(at + pageSize);
        std::memcpy(replayed.bytes.data() + at, wal.data() + write.second, pageSize);
    }
    replayed.bytes.resize(static_cast<size_t>(replay.pages) * pageSize);
    std::string reason;
    if (!replayed.Open()) return log + " is not its log (it replays into no SQLite file)";
    HistoryStore scratch;
    scratch.db = replayed.db;
    const bool isNew = Value(replayed.db, "SELECT count(*) FROM sqlite_master") == "0" &&
                       SqliteWord(replayed.bytes.data() + kSqliteApplicationIdAt) == 0;
    const bool history = isNew || CheckHistorySchema(scratch, &reason);
    for (auto& entry : scratch.statements) sqlite3_finalize(entry.second);
    if (!history) return log + " is not its log (with it the file is " + reason + ")";
    const std::vector<std::string> rows = Anchors(alone.db, replayed.db);
    for (size_t k = 0; k < rows.size(); k += 2)
        if (rows[k] != rows[k + 1]) return log + " is the log of another history";
    return "";
}

std::string JudgeJournal(const std::string& path, const Image& alone, const Bytes& journal) {
    // SQLite leaves alone a journal that is empty or begins with a zero byte.
    if (journal.empty() || journal[0] == 0) return "";
    const std::string log = path + "-journal";
    // A header that is not whole or not a journal's: SQLite rolls nothing back.
    if (journal.size() < kJournalHeaderSize ||
        std::memcmp(journal.data(), kJournalMagic, sizeof kJournalMagic) != 0)
        return "";
    const Bytes& file = alone.bytes;
    const uint32_t pageSize = SqlitePageSize(file.data());
    const uint32_t sector = SqliteWord(journal.data() + 20);
    if (SqliteWord(journal.data() + 24) != pageSize)
        return log + " is not its journal (pages of " +
               std::to_string(SqliteWord(journal.data() + 24)) + " bytes)";
    const uint32_t nonce = SqliteWord(journal.data() + 12);
    const uint32_t before = SqliteWord(journal.data() + 16);
    uint32_t count = SqliteWord(journal.data() + 8);
    const size_t record = 4 + static_cast<size_t>(pageSize) + 4;
    const size_t first = sector >= kJournalHeaderSize ? sector : kJournalHeaderSize;
    if (count == kJournalCountFromSize && journal.size() > first)
        count = static_cast<uint32_t>((journal.size() - first) / record);
    const unsigned char* page1 = nullptr;
    uint32_t records = 0;
    for (size_t at = first; records < count && at + record <= journal.size(); at += record) {
        const unsigned char* data = journal.data() + at + 4;
        uint32_t sum = nonce;
        for (int i = static_cast<int>(pageSize) - 200; i > 0; i -= 200) sum += data[i];
        if (sum != SqliteWord(data + pageSize)) break;
        records++;
        if (SqliteWord(journal.data() + at) == 1) page1 = data;
    }
    const uint32_t pages = static_cast<uint32_t>(file.size() / pageSize);
    // Rolling back nothing still cuts the file to its length before: harmless only at that.
    if (records == 0)
        return before == pages ? "" : log + " is not its journal (it would cut the file)";
    if (!page1) return log + " is not its journal (it restores no header)";
    // The page 1 it restores is this file's own but for what a journal-mode switch changes.
    for (size_t i = 0; i < kSqliteHeaderSize; i++) {
        if (i == kVersionBytes || i == kVersionBytes + 1 ||
            (i >= kCounterBytes && i < kCounterBytes + 4) ||
            (i >= kValidForBytes && i < kValidForBytes + 4))
            continue;
        if (page1[i] != file[i]) return log + " is the journal of another file";
    }
    const uint32_t counter = SqliteWord(page1 + kCounterBytes),
                   now = SqliteWord(file.data() + kCounterBytes);
    if (now != counter && now != counter + 1) return log + " is the journal of another file";
    return "";
}

}  // namespace

LogJudgement JudgeHistoryLogs(const std::string& path) {
    LogJudgement judgement;
    Bytes wal, journal;
    int error = 0;
    const std::string walPath = path + "-wal", journalPath = path + "-journal";
    const FileRead walRead = ReadFileHead(walPath, &wal, &error);
    const FileRead journalRead = walRead == FileRead::Failed
                                     ? FileRead::Missing
                                     : ReadFileHead(journalPath, &journal, &error);
    if (walRead == FileRead::Missing && journalRead == FileRead::Missing) return judgement;
    if (walRead == FileRead::Failed || journalRead == FileRead::Failed) {
        judgement.passing = true;
        judgement.reason = std::strerror(error);
        return judgement;
    }
    if (walRead == FileRead::NotRegular) {
        judgement.reason = walPath + " is not a regular file";
        return judgement;
    }
    if (journalRead == FileRead::NotRegular) {
        judgement.reason = journalPath + " is not a regular file";
        return judgement;
    }
    Image alone;
    const FileRead fileRead = ReadFileHead(path, &alone.bytes, &error);
    if (fileRead != FileRead::Ok || alone.bytes.size() < kSqliteHeaderSize) {
        judgement.passing = fileRead == FileRead::Failed;
        judgement.reason =
            fileRead == FileRead::Failed ? std::strerror(error) : "not an SQLite file";
        return judgement;
    }
    // No log is ever taken beside a file that is not a history.
    if (!alone.Open()) {
        judgement.reason = "not an SQLite file";
        return judgement;
    }
    if (!IsHistoryOrNew(alone, &judgement.reason)) return judgement;
    if (walRead == FileRead::Ok) judgement.reason = JudgeWal(path, alone, wal);
    if (!judgement.reason.empty()) {
        judgement.log = walPath;
        return judgement;
    }
    if (journalRead == FileRead::Ok) judgement.reason = JudgeJournal(path, alone, journal);
    if (!judgement.reason.empty()) judgement.log = journalPath;
    return judgement;
}
