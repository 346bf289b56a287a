// The logs beside a history file at start-up: its own log left by a killed run is replayed; a
// log of another history or another file goes aside alone and the history stays in use; any
// log beside a file that is not a history is kept aside with the file, neither changed.
#include <filesystem>

#include "history_fixtures.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

void Exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

// Copies a database and the files beside it as they are this moment, as a kill leaves them.
void CopyAsKilled(const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal", "-journal"})
        if (fs::exists(from + suffix))
            fs::copy_file(from + suffix, to + suffix, fs::copy_options::overwrite_existing);
}

// A history in Save/ with ten first states and a breeding, closed: one file, no log.
void MakeClosedHistory(unsigned seed) {
    auto trays = MakeTrays(seed);
    HistoryStore store;
    StartHistory(&store, kHistoryFileName, trays.get());
    BreedAndRecord(store, trays.get(), 0, 3);
    CloseHistoryStore(&store);
}

// The file and log a killed run of another history leaves, at other/History.db.
void MakeKilledHistory(unsigned seed) {
    fs::create_directory("other");
    auto trays = MakeTrays(seed);
    HistoryStore store;
    StartHistory(&store, "other/live.db", trays.get());
    BreedAndRecord(store, trays.get(), 0, 5);
    CopyAsKilled("other/live.db", "other/History.db");
    CloseHistoryStore(&store);
}

// Another program's database in the log mode, its log as a kill leaves it.
void MakeForeignWal(int pageSize) {
    fs::create_directory("other");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("other/live.db", &db), SQLITE_OK);
    const std::string size = "PRAGMA page_size = " + std::to_string(pageSize);
    Exec(db, size.c_str());
    Exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
    Exec(db, "CREATE TABLE notes(line TEXT); INSERT INTO notes VALUES ('mine')");
    CopyAsKilled("other/live.db", "other/History.db");
    sqlite3_close(db);
}

// Another program's database in the middle of a transaction without flushes, its journal hot.
void MakeForeignJournal() {
    fs::create_directory("other");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("other/live.db", &db), SQLITE_OK);
    Exec(db, "PRAGMA synchronous = OFF; CREATE TABLE notes(line TEXT)");
    Exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
         "INSERT INTO notes SELECT printf('%0100d', i) FROM n");
    Exec(db, "BEGIN; UPDATE notes SET line = 'changed'");
    CopyAsKilled("other/live.db", "other/History.db");
    Exec(db, "ROLLBACK");
    sqlite3_close(db);
}

uint32_t BigEndianAt(const Bytes& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

void PutBigEndian(Bytes* bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++)
        (*bytes)[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

struct LogCase {
    const char* name;
    // Leaves other/History.db and the log to put beside this folder's history.
    void (*make)();
    const char* suffix;
    const char* reason;  // a word of the reason given
};

const LogCase kForeignLogs[] = {
    {"the log of another folder's history", [] { MakeKilledHistory(77); }, "-wal",
     "another history"},
    {"another program's log", [] { MakeForeignWal(4096); }, "-wal", "not its log"},
    {"another program's log of smaller pages", [] { MakeForeignWal(1024); }, "-wal",
     "pages of 1024 bytes"},
    {"another program's hot journal", MakeForeignJournal, "-journal", "not its journal"},
};

class HistoryLogs : public testing::Test {
protected:
    void SetUp() override { fs::create_directory(kSaveDirectory); }
    std::vector<StepSummary> OpenSteps(HistoryStore* store, std::string* aside) {
        std::string reason;
        EXPECT_TRUE(OpenOrReplaceHistory(kHistoryFileName, store, aside, &reason)) << store->error;
        std::vector<StepSummary> steps;
        EXPECT_TRUE(ListSteps(*store, &steps)) << store->error;
        return steps;
    }
    ScopedWorkDir dir;
};

}  // namespace

TEST_F(HistoryLogs, AKilledRunsOwnLogIsReplayed) {
    auto trays = MakeTrays(5);
    HistoryStore live;
    StartHistory(&live, "Save/live.db", trays.get());
    BreedAndRecord(live, trays.get(), 0, 2);
    BreedAndRecord(live, trays.get(), 2, 6);
    CopyAsKilled("Save/live.db", kHistoryFileName);
    CloseHistoryStore(&live);
    ASSERT_TRUE(fs::file_size("Save/History.db-wal") > 0);

    HistoryStore store;
    std::string aside;
    EXPECT_EQ(OpenSteps(&store, &aside).size(), 12u);
    EXPECT_EQ(aside, "");
    CloseHistoryStore(&store);
}

TEST_F(HistoryLogs, ALogOfAnotherGoesAsideAloneAndTheHistoryKeepsItsUndo) {
    for (const LogCase& c : kForeignLogs) {
        SCOPED_TRACE(c.name);
        fs::remove_all(kSaveDirectory);
        fs::remove_all("other");
        fs::create_directory(kSaveDirectory);
        MakeClosedHistory(21);
        c.make();
        const std::string log = std::string(kHistoryFileName) + c.suffix;
        fs::copy_file(std::string("other/History.db") + c.suffix, log);
        const Bytes logBytes = FileBytes(log);
        // The index of a write-ahead log goes with it.
        const bool wal = std::string(c.suffix) == "-wal";
        if (wal) WriteFile("Save/History.db-shm", Bytes(32768, 0));

        HistoryStore store;
        std::string aside, reason;
        std::vector<ForeignLog> foreign;
        ASSERT_TRUE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason, &foreign))
            << store.error;
        EXPECT_EQ(aside, "");
        ASSERT_EQ(foreign.size(), 1u);
        EXPECT_EQ(foreign[0].aside, log + ".foreign");
        EXPECT_EQ(foreign[0].reason.find(log), 0u) << foreign[0].reason;
        EXPECT_NE(foreign[0].reason.find(c.reason), std::string::npos) << foreign[0].reason;
        EXPECT_EQ(FileBytes(foreign[0].aside), logBytes);
        EXPECT_EQ(fs::exists("Save/History.db-shm.foreign"), wal);
        EXPECT_FALSE(fs::exists("Save/History.db.damaged"));
        std::vector<StepSummary> steps;
        ASSERT_TRUE(ListSteps(store, &steps));
        EXPECT_EQ(steps.size(), 11u);
        TrayChange change;
        ASSERT_TRUE(UndoStep(store, &change)) << store.error;
        EXPECT_EQ(change.kind, StepKind::Breed);
        EXPECT_EQ(change.tray, 3);
        CloseHistoryStore(&store);
    }
}

// The log goes aside as foreign first; the file, judged again alone, is damaged by itself.
TEST_F(HistoryLogs, AForeignLogBesideADamagedHistoryGoesAsideBeforeIt) {
    MakeClosedHistory(6);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(kHistoryFileName, &db), SQLITE_OK);
    Exec(db, "PRAGMA user_version = 99");
    sqlite3_close(db);
    const Bytes history = FileBytes(kHistoryFileName);
    MakeKilledHistory(12);
    fs::copy_file("other/History.db-wal", "Save/History.db-wal");
    const Bytes log = FileBytes("Save/History.db-wal");

    HistoryStore store;
    std::string aside, reason;
    std::vector<ForeignLog> foreign;
    ASSERT_TRUE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason, &foreign))
        << store.error;
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_EQ(FileBytes("Save/History.db-wal.foreign"), log);
    EXPECT_EQ(aside, "Save/History.db.damaged");
    EXPECT_NE(reason.find("newer"), std::string::npos) << reason;
    EXPECT_EQ(FileBytes(aside), history);
    EXPECT_FALSE(fs::exists("Save/History.db.damaged-wal"));
    std::vector<StepSummary> steps;
    ASSERT_TRUE(ListSteps(store, &steps));
    EXPECT_TRUE(steps.empty()) << "a new history begins";
    CloseHistoryStore(&store);
}

TEST_F(HistoryLogs, ALogBesideAnotherProgramsFileIsNeverReplayedIntoIt) {
    MakeKilledHistory(8);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(kHistoryFileName, &db), SQLITE_OK);
    Exec(db, "CREATE TABLE notes(line TEXT)");
    sqlite3_close(db);
    const Bytes foreign = FileBytes(kHistoryFileName);
    fs::copy_file("other/History.db-wal", "Save/History.db-wal");
    const Bytes log = FileBytes("Save/History.db-wal");

    HistoryStore store;
    std::string aside, reason;
    ASSERT_TRUE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason)) << store.error;
    EXPECT_NE(reason.find("another program"), std::string::npos) << reason;
    EXPECT_EQ(FileBytes(aside), foreign);
    EXPECT_EQ(FileBytes(aside + "-wal"), log);
    CloseHistoryStore(&store);
}

TEST_F(HistoryLogs, ALogThatReplaysNothingLeavesTheHistoryAsItIs) {
    MakeClosedHistory(3);
    WriteFile("Save/History.db-wal", Bytes(5000, 0x5a));
    HistoryStore store;
    std::string aside;
    EXPECT_EQ(OpenSteps(&store, &aside).size(), 11u);
    EXPECT_EQ(aside, "");
    CloseHistoryStore(&store);
}

// A log whose last commit claims a file of two billion pages, its checksums made to hold:
// judged from its frames, never allocated.
TEST_F(HistoryLogs, ALogThatMakesUpTheFilesLengthIsNotItsLog) {
    MakeClosedHistory(4);
    MakeKilledHistory(9);
    Bytes wal = FileBytes("other/History.db-wal");
    const size_t pageSize = 4096, frame = 24 + pageSize;
    ASSERT_GE(wal.size(), 32 + frame);
    // The first frame alone, made a commit. The magic's low bit says whether the checksums
    // read the log in big-endian or little-endian words.
    wal.resize(32 + frame);
    PutBigEndian(&wal, 32 + 4, 0x7fffffff);
    const bool big = BigEndianAt(wal, 0) & 1;
    const auto word = [&](size_t at) {
        const uint32_t w = BigEndianAt(wal, at);
        return big ? w : __builtin_bswap32(w);
    };
    uint32_t s0 = BigEndianAt(wal, 24), s1 = BigEndianAt(wal, 28);
    const auto sum = [&](size_t from, size_t n) {
        for (size_t i = from; i < from + n; i += 8) {
            s0 += word(i) + s1;
            s1 += word(i + 4) + s0;
        }
    };
    sum(32, 8);
    sum(32 + 24, pageSize);
    PutBigEndian(&wal, 32 + 16, s0);
    PutBigEndian(&wal, 32 + 20, s1);
    WriteFile("Save/History.db-wal", wal);

    HistoryStore store;
    std::string aside, reason;
    std::vector<ForeignLog> foreign;
    ASSERT_TRUE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason, &foreign))
        << store.error;
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_NE(foreign[0].reason.find("2147483647 pages"), std::string::npos) << foreign[0].reason;
    EXPECT_EQ(FileBytes(foreign[0].aside), wal);
    EXPECT_EQ(aside, "");
    EXPECT_EQ(StepCount(store), 11);
    CloseHistoryStore(&store);
}
