// History files the program cannot use: each is kept aside under a name of its own, never
// overwritten, and a new history begins.
#include <filesystem>

#include "history/history_schema.h"
#include "history_fixtures.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

// Runs sql on a connection of its own, opened and closed here, so no handle is left on the file
// when the store opens it. SQLite creates a missing file on open, which lets a case start from
// nothing. A failed ASSERT leaves only this helper; the calling test goes on.
void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A history with a few steps, closed, so its file holds everything.
void MakeHistory(const std::string& path) {
    auto trays = MakeTrays(21);
    HistoryStore store;
    StartHistory(&store, path, trays.get());
    // The ten first states and this breeding make 11 steps, the count the sound-history test
    // expects.
    BreedAndRecord(store, trays.get(), 0, 1);
    CloseHistoryStore(&store);
}

// One way to spoil the history: make writes the file at path, which does not exist yet, and reason
// is searched for as a substring of what the open reports.
struct DamageCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* reason;  // a word of the reason given
};

const DamageCase kCases[] = {
    {"garbage",
     [](const std::string& path) {
         Bytes bytes(5000);
         // The bytes run 3, 10, 17 and so on, so the file does not start with SQLite's header
         // text.
         for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
         WriteFile(path, bytes);
     },
     "not an SQLite file"},
    {"zero bytes", [](const std::string& path) { WriteFile(path, {}); }, "zero bytes"},
    {"truncated at a page boundary",
     [](const std::string& path) {
         MakeHistory(path);
         // Integer division keeps about half of the file in whole 4096-byte pages: 11 pages (45056
         // bytes) give 5 * 4096 = 20480.
         fs::resize_file(path, fs::file_size(path) / 8192 * 4096);
     },
     "truncated"},
    {"truncated inside a page",
     [](const std::string& path) {
         MakeHistory(path);
         // 1000 bytes is less than a page, so the last page is cut partway and the size is no
         // longer a multiple of 4096.
         fs::resize_file(path, fs::file_size(path) - 1000);
     },
     "truncated"},
    {"a foreign SQLite file",
     [](const std::string& path) {
         // A valid SQLite file: only its contents show that it is not a history.
         Exec(path, "CREATE TABLE notes(x); INSERT INTO notes VALUES (1)");
     },
     "another program"},
    {"a newer schema version",
     [](const std::string& path) {
         MakeHistory(path);
         // The tables stay as they were; the version number alone, one above the known one, must
         // be enough to turn the file away.
         Exec(path, ("PRAGMA user_version = " + std::to_string(kHistorySchemaVersion + 1)).c_str());
     },
     "newer"},
    {"a known version without its tables",
     [](const std::string& path) {
         MakeHistory(path);
         // The version still reads as known, so only a look at the tables finds this.
         Exec(path, "DROP TABLE step");
     },
     "schema"},
};

}  // namespace

TEST(HistoryDamaged, EachKindIsKeptAsideAndANewHistoryBegins) {
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        // The history's path lies inside this directory, and neither SQLite nor a plain file write
        // would create it.
        fs::create_directory(kSaveDirectory);
        c.make(kHistoryFileName);
        // Read before the open, which moves the file away; the copy set aside must match it byte
        // for byte.
        const Bytes damaged = FileBytes(kHistoryFileName);

        HistoryStore store;
        std::string aside, reason;
        ASSERT_TRUE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason)) << store.error;
        // Each case has a work directory of its own, so the plain name is free every time and no
        // number is added.
        EXPECT_EQ(aside, "Save/History.db.damaged");
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(FileBytes(aside), damaged);
        std::vector<StepSummary> steps;
        ASSERT_TRUE(ListSteps(store, &steps));
        // The new history starts empty: no steps, and no genomes listed for any tray.
        EXPECT_TRUE(steps.empty());
        for (const std::vector<int64_t>& ids : store.trays) EXPECT_TRUE(ids.empty());
        CloseHistoryStore(&store);
    }
}

TEST(HistoryDamaged, AnEarlierDamagedFileIsNeverOverwritten) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    WriteFile("Save/History.db.damaged", {'o', 'l', 'd'});
    // With the plain name and .1 both taken, the next free name is .2.
    WriteFile("Save/History.db.damaged.1", {'o', 'l', 'd', '1'});
    WriteFile(kHistoryFileName, {});
    // A log left beside the damaged file goes with it, never into the new history.
    WriteFile("Save/History.db-wal", {'l', 'o', 'g'});
    HistoryStore store;
    std::string aside, reason;
    ASSERT_TRUE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason)) << store.error;
    EXPECT_EQ(aside, "Save/History.db.damaged.2");
    EXPECT_EQ(FileBytes("Save/History.db.damaged"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(FileBytes("Save/History.db.damaged.1"), (Bytes{'o', 'l', 'd', '1'}));
    EXPECT_EQ(FileBytes("Save/History.db.damaged.2-wal"), (Bytes{'l', 'o', 'g'}));
    CloseHistoryStore(&store);
}

TEST(HistoryDamaged, ASoundHistoryIsOpenedAsItIs) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    MakeHistory(kHistoryFileName);
    HistoryStore store;
    std::string aside, reason;
    ASSERT_TRUE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason)) << store.error;
    // An empty aside tells the caller that nothing was replaced.
    EXPECT_EQ(aside, "");
    std::vector<StepSummary> steps;
    ASSERT_TRUE(ListSteps(store, &steps));
    EXPECT_EQ(steps.size(), 11u);
    EXPECT_FALSE(fs::exists("Save/History.db.damaged"));
    CloseHistoryStore(&store);
}

TEST(HistoryDamaged, AFileLockedByAReaderIsLeftWhereItIs) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    MakeHistory(kHistoryFileName);
    const Bytes sound = FileBytes(kHistoryFileName);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(kHistoryFileName, &reader), SQLITE_OK);
    // The lock is held on a sound file, so the open fails for a reason that is not damage and must
    // not move the file.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    HistoryStore store;
    std::string aside, reason;
    EXPECT_FALSE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason));
    EXPECT_EQ(aside, "");
    EXPECT_NE(store.error.find("locked"), std::string::npos) << store.error;
    sqlite3_exec(reader, "ROLLBACK", nullptr, nullptr, nullptr);
    // The lock is let go before the file is read back and compared.
    sqlite3_close(reader);
    EXPECT_FALSE(fs::exists("Save/History.db.damaged"));
    EXPECT_EQ(FileBytes(kHistoryFileName), sound);
}
