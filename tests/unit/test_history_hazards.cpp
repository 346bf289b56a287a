// The history file in trouble during a run: a step that finds it locked by another process
// waits in order and is taken once the lock goes, a lock that lasts gives the file up for a
// history in memory, and damage met in the run keeps the file aside with undo still working.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "app_fixture.h"
#include "failing_writes.h"
#include "history/album.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "history_fixtures.h"
#include "shell/commands/history_commands.h"
#include "shell/modes.h"
#include "shell/views/album_view.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

class HistoryHazards : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        fs::create_directory(kSaveDirectory);
        // As start-up finds it.
        app->saveFolder = true;
        OpenHistory(*app);
        ASSERT_NE(app->history, nullptr);
        ASSERT_EQ(app->history->path, kHistoryFileName);
    }
    void TearDown() override {
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        CloseHistory(*app);
        AppTest::TearDown();
    }

    // Another process's connection holding the write lock.
    void Lock() {
        ASSERT_EQ(sqlite3_open(kHistoryFileName, &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Unlock() {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    }
    // Breaks the root page of a table in the file itself, under the program's connection,
    // which has not read it yet.
    void BreakTable(const char* table) {
        const std::string sql =
            std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + table + "'";
        const long long root = CountIn(kHistoryFileName, sql.c_str());
        ASSERT_GT(root, 1);
        HistoryStore& store = *app->history;
        ASSERT_EQ(sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                            nullptr),
                  SQLITE_OK);
        sqlite3_db_release_memory(store.db);
        Bytes bytes = FileBytes(kHistoryFileName);
        for (int i = 0; i < 12; i++) bytes[(root - 1) * 4096 + i] ^= 0xff;
        WriteFile(kHistoryFileName, bytes);
    }

    void Press(int k, bool shift = false) {
        key[k] = 1;
        key[KEY_LSHIFT] = shift;
        TrayViewHandler(*app);
        key[KEY_LSHIFT] = 0;
    }

    // Pastes the clipboard into tray 0's cell (3, 2).
    void Paste() {
        app->clipboard = app->trays[0].plants[44];
        mouse_x = 3 * kCellSize + 10;
        mouse_y = 2 * kCellSize + 10;
        Press(KEY_V);
    }

    long long Steps(const char* where = "") {
        const std::string sql = std::string("SELECT count(*) FROM step") + where;
        return CountIn(kHistoryFileName, sql.c_str());
    }

    ScopedWorkDir dir;
    sqlite3* other = nullptr;
};

}  // namespace

TEST_F(HistoryHazards, StepsMadeUnderALockAreTakenInOrderOnceItGoes) {
    const std::vector<Plant> before = app->trays[0].plants;
    Lock();
    Paste();
    Press(KEY_U);
    // The undo waits behind the paste: the tray still shows the paste.
    EXPECT_EQ(app->pendingSteps.steps.size(), 2u);
    EXPECT_EQ(app->trays[0].plants[23], app->trays[0].plants[44]);
    RetryHistorySteps(*app);
    EXPECT_EQ(app->pendingSteps.steps.size(), 2u) << "taken while the lock was held";

    Unlock();
    testing::internal::CaptureStderr();
    RetryHistorySteps(*app);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(app->pendingSteps.steps.empty());
    ASSERT_NE(app->history, nullptr);
    EXPECT_EQ(app->history->path, kHistoryFileName);
    EXPECT_EQ(app->trays[0].plants, before);
    EXPECT_EQ(Steps(" WHERE kind = 'paste' AND state = 1"), 1);
}

TEST_F(HistoryHazards, ALockThatLastsGivesTheFileUpForAHistoryInMemory) {
    Lock();
    Paste();
    ASSERT_EQ(app->pendingSteps.steps.size(), 1u);
    const std::vector<Plant> pasted = app->trays[0].plants;
    app->pendingSteps.lockedSince -= std::chrono::seconds(10);
    testing::internal::CaptureStderr();
    RetryHistorySteps(*app);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "Save/History.db stayed locked by another process (database is locked): this run "
              "keeps its history in memory\n");
    ASSERT_NE(app->history, nullptr);
    EXPECT_EQ(app->history->path, kMemoryHistory);
    Unlock();
    EXPECT_EQ(Steps(), 10) << "the file is left as it was";

    // Undo goes on from the trays as they were given up.
    app->clipboard = app->trays[0].plants[5];
    Paste();
    Press(KEY_U);
    EXPECT_EQ(app->trays[0].plants, pasted);
}

TEST_F(HistoryHazards, AFileLockedThroughStartUpIsLeftForAHistoryInMemory) {
    CloseHistory(*app);
    const Bytes closed = FileBytes(kHistoryFileName);
    Lock();
    testing::internal::CaptureStderr();
    OpenHistory(*app);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "Save/History.db cannot be opened (database is locked): this run keeps its "
              "history in memory\n");
    ASSERT_NE(app->history, nullptr);
    EXPECT_EQ(app->history->path, kMemoryHistory);
    Unlock();
    CloseHistory(*app);
    EXPECT_EQ(FileBytes(kHistoryFileName), closed);
}

TEST_F(HistoryHazards, DamageMetInTheRunKeepsTheFileAsideAndUndoGoesOn) {
    // Another connection breaks the step table's root page.
    ASSERT_NO_FATAL_FAILURE(BreakTable("step"));
    const Bytes bytes = FileBytes(kHistoryFileName);

    testing::internal::CaptureStderr();
    Paste();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "Save/History.db is damaged (database disk image is malformed): kept as "
              "Save/History.db.damaged; this run keeps its history in memory\n");
    EXPECT_EQ(FileBytes("Save/History.db.damaged"), bytes);
    EXPECT_FALSE(fs::exists(kHistoryFileName));
    ASSERT_NE(app->history, nullptr);
    EXPECT_EQ(app->history->path, kMemoryHistory);

    const std::vector<Plant> pasted = app->trays[0].plants;
    app->clipboard = app->trays[0].plants[5];
    Paste();
    Press(KEY_U);
    EXPECT_EQ(app->trays[0].plants, pasted);
}

// One bit flipped in the chromosomes of the plant a paste of an earlier run replaced, the
// file's pages sound: U finds it out, the file goes aside as damaged, the tray stays as shown
// and the screen says so.
TEST_F(HistoryHazards, AFlippedBitInAGenomeKeepsTheFileAsideAndTheTrayAsShown) {
    Paste();
    CloseHistory(*app);
    const long long paste = CountIn(kHistoryFileName, "SELECT max(id) FROM step");
    FlipHistoryBit(kHistoryFileName, "SELECT chromosomes FROM genome WHERE id = ?",
                   "UPDATE genome SET chromosomes = ? WHERE id = ?",
                   StepGenomes(kHistoryFileName, paste, "before")[0]);
    OpenHistory(*app);
    ASSERT_NE(app->history, nullptr);
    const std::vector<Plant> shown = app->trays[0].plants;

    testing::internal::CaptureStderr();
    Press(KEY_U);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Save/History.db is damaged (genome " +
                        std::to_string(StepGenomes("Save/History.db.damaged", paste, "before")[0]) +
                        ": its chromosomes do not match their hash): kept as "
                        "Save/History.db.damaged; this run keeps its history in memory\n");
    EXPECT_EQ(app->trays[0].plants, shown) << "no other plant than the one recorded";
    EXPECT_EQ(app->message.text,
              "The history file was damaged and is kept aside: undo goes on from here");
    ASSERT_NE(app->history, nullptr);
    EXPECT_EQ(app->history->path, kMemoryHistory);
    EXPECT_EQ(CountIn("Save/History.db.damaged", "SELECT count(*) FROM step"), paste);
}

namespace {

int64_t g_now = 1000;
int64_t FixedClock() {
    return g_now;
}

// The album in a history that goes on in memory: it lives only in the history, so what the
// file held comes along, and so do the keeps, renames and forgets still waiting for the file.
class AlbumCarried : public HistoryHazards {
protected:
    void SetUp() override {
        g_now = 1000;
        SetHistoryClock(FixedClock);
        HistoryHazards::SetUp();
    }
    void TearDown() override {
        HistoryHazards::TearDown();
        SetHistoryClock(nullptr);
    }
    // Keeps tray 0's cell under name at the clock's time.
    void Keep(const std::string& name, int cell) {
        RecordKeepStep(*app, name, app->trays[0].plants[cell], {0, cell});
    }
    std::vector<AlbumEntry> Album() {
        std::vector<AlbumEntry> entries;
        EXPECT_TRUE(ListAlbum(*app->history, &entries)) << app->history->error;
        return entries;
    }
    static std::vector<std::string> Names(const std::vector<AlbumEntry>& entries) {
        std::vector<std::string> names;
        for (const AlbumEntry& entry : entries) names.push_back(entry.name);
        return names;
    }
    // Pastes into the broken file: the step meets the damage and the run goes on in memory.
    void PasteIntoDamage() {
        testing::internal::CaptureStderr();
        Paste();
        testing::internal::GetCapturedStderr();
        ASSERT_NE(app->history, nullptr);
        ASSERT_EQ(app->history->path, kMemoryHistory);
    }
    void Undo() {
        Press(KEY_U);
        ASSERT_NE(app->history, nullptr);
    }
};

// Each entry as it was: name, time, source and plant.
void ExpectSameEntries(const std::vector<AlbumEntry>& got, const std::vector<AlbumEntry>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); k++) {
        SCOPED_TRACE(want[k].name);
        EXPECT_EQ(got[k].name, want[k].name);
        EXPECT_EQ(got[k].kept, want[k].kept);
        EXPECT_EQ(got[k].from.tray, want[k].from.tray);
        EXPECT_EQ(got[k].from.cell, want[k].from.cell);
        EXPECT_TRUE(got[k].plant == want[k].plant);
    }
}

}  // namespace

// A lock past the patience: the album the file held is the memory's first album, and the
// keep, rename and forget made under the lock are taken there in order, as steps undo takes
// back; undo stops at the entries carried.
TEST_F(AlbumCarried, ALockThatLastsKeepsTheAlbumAndItsStepsStillWaiting) {
    g_now = 1001;
    Keep("fern", 1);
    // Kept in the same second: the later one lists first, before and after.
    Keep("moss", 2);
    g_now = 1002;
    RecordKeepStep(*app, "gone one", app->trays[4].plants[9], {});
    g_now = 1003;
    Keep("lichen", 3);
    const std::vector<AlbumEntry> carried = Album();
    ASSERT_EQ(Names(carried), (std::vector<std::string>{"lichen", "gone one", "moss", "fern"}));

    Lock();
    g_now = 1004;
    Paste();
    const Plant ivy = app->trays[0].plants[7];
    Keep("ivy", 7);
    RecordRenameStep(*app, "moss", "mossy");
    RecordForgetStep(*app, "lichen");
    ASSERT_EQ(app->pendingSteps.steps.size(), 4u);
    app->pendingSteps.lockedSince -= std::chrono::seconds(10);
    testing::internal::CaptureStderr();
    RetryHistorySteps(*app);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(app->history, nullptr);
    ASSERT_EQ(app->history->path, kMemoryHistory);
    Unlock();

    const std::vector<AlbumEntry> shown = Album();
    EXPECT_EQ(Names(shown), (std::vector<std::string>{"ivy", "gone one", "mossy", "fern"}));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0].plant == ivy);
    EXPECT_EQ(shown[0].kept, 1004);
    EXPECT_EQ(shown[2].kept, 1001) << "a rename keeps the entry's time";
    ExpectSameEntries({shown[1], shown[3]}, {carried[1], carried[3]});

    // The three steps made under the lock are the memory's to undo, and nothing before them.
    for (int k = 0; k < 3; k++) ASSERT_NO_FATAL_FAILURE(Undo());
    ExpectSameEntries(Album(), carried);
    ASSERT_NO_FATAL_FAILURE(Undo());
    EXPECT_EQ(app->message.text, kNothingToUndo);
    ExpectSameEntries(Album(), carried);
}

// Damage met in the run: the file's album, read before the file goes aside, comes along
// whole, and the run's first undo finds nothing to take away.
TEST_F(AlbumCarried, DamageMetInTheRunKeepsTheAlbum) {
    g_now = 1001;
    Keep("fern", 1);
    RecordKeepStep(*app, "gone one", app->trays[4].plants[9], {});
    const std::vector<AlbumEntry> carried = Album();
    ASSERT_NO_FATAL_FAILURE(BreakTable("step"));
    ASSERT_NO_FATAL_FAILURE(PasteIntoDamage());
    ExpectSameEntries(Album(), carried);

    ASSERT_NO_FATAL_FAILURE(Undo());
    EXPECT_EQ(app->message.text, kNothingToUndo);
    ExpectSameEntries(Album(), carried);
    // A step of the memory's own is undone as ever, past the entries carried.
    Keep("moss", 2);
    ASSERT_NO_FATAL_FAILURE(Undo());
    ExpectSameEntries(Album(), carried);
}

// An album damaged too cannot be read as the file goes aside: what the album view last read
// of it comes along.
TEST_F(AlbumCarried, AnAlbumDamagedTooLeavesWhatTheAlbumViewRead) {
    Keep("fern", 1);
    Keep("moss", 2);
    ASSERT_TRUE(ListAlbum(*app->history, &app->album.entries)) << app->history->error;
    const std::vector<AlbumEntry> carried = app->album.entries;
    ASSERT_NO_FATAL_FAILURE(BreakTable("album"));
    ASSERT_NO_FATAL_FAILURE(BreakTable("step"));
    ASSERT_NO_FATAL_FAILURE(PasteIntoDamage());
    ExpectSameEntries(Album(), carried);

    // Gone plants on show are no album: nothing comes along then.
    CloseHistory(*app);
    fs::remove_all(kSaveDirectory);
    fs::create_directory(kSaveDirectory);
    OpenHistory(*app);
    Keep("fern", 1);
    app->album.gone = true;
    ASSERT_NO_FATAL_FAILURE(BreakTable("album"));
    ASSERT_NO_FATAL_FAILURE(BreakTable("step"));
    ASSERT_NO_FATAL_FAILURE(PasteIntoDamage());
    EXPECT_TRUE(Album().empty());
}

// The album view meets a kept plant whose genome fails its hash: the file goes aside, and
// the half of the album read before it is no album to carry, nor is the plant it never read.
TEST_F(AlbumCarried, AnAlbumReadInPartCarriesNothingItCouldNotRead) {
    g_now = 1001;
    // A plant no tray holds, so only the album reads its genome.
    RecordKeepStep(*app, "stray", Plant(), {});
    g_now = 1002;
    Keep("fern", 1);
    const long long stray =
        CountIn(kHistoryFileName, "SELECT genome FROM album WHERE name = 'stray'");
    CloseHistory(*app);
    ASSERT_NO_FATAL_FAILURE(
        FlipHistoryBit(kHistoryFileName, "SELECT chromosomes FROM genome WHERE id = ?",
                       "UPDATE genome SET chromosomes = ? WHERE id = ?", stray));
    OpenHistory(*app);
    testing::internal::CaptureStderr();
    key[KEY_L] = 1;
    EnterAlbum(*app);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(app->history, nullptr);
    ASSERT_EQ(app->history->path, kMemoryHistory);
    EXPECT_TRUE(app->album.entries.empty());
    EXPECT_TRUE(Album().empty());
}

namespace {

// Values no step can have, each written into one step's row by another process; the file's
// pages stay sound.
const struct {
    const char* name;
    const char* change;
    const char* why;
} kUnreadableRows[] = {
    {"cells that do not fit its plants", "UPDATE step SET cells = x'0102' WHERE id = ?",
     "its plants do not fit its cells"},
    {"a cell no tray has", "UPDATE step SET cells = x'c8' WHERE id = ?",
     "it names a cell no tray has"},
    {"plants that are no list", "UPDATE step SET before = x'ff' WHERE id = ?",
     "its plants do not fit its cells"},
};

}  // namespace

// U passes over a step row it cannot read, saying so on the screen and on standard error,
// and the history goes on in its file: the steps after it are kept as ever.
TEST_F(HistoryHazards, UndoGoesPastAStepRowItCannotReadAndTheHistoryStaysOn) {
    for (const auto& c : kUnreadableRows) {
        SCOPED_TRACE(c.name);
        const long long before = Steps(), done = Steps(" WHERE state = 0");
        const std::vector<Plant> start = app->trays[0].plants;
        Paste();
        const std::vector<Plant> first = app->trays[0].plants;
        app->clipboard = app->trays[0].plants[7];
        Paste();
        app->clipboard = app->trays[0].plants[9];
        Paste();
        ChangeHistory(kHistoryFileName, c.change, before + 2);

        Press(KEY_U);
        testing::internal::CaptureStderr();
        Press(KEY_U);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "Save/History.db: step " + std::to_string(before + 2) +
                            " cannot be read (" + c.why + "): undo goes past it\n");
        EXPECT_EQ(app->trays[0].plants, start) << "the paste before it is undone";
        EXPECT_EQ(app->message.text, "Undid the paste into tray 0 (3,2), past unreadable step " +
                                         std::to_string(before + 2));
        ASSERT_NE(app->history, nullptr);
        EXPECT_EQ(app->history->path, kHistoryFileName);
        // Once passed over, the step is no more said or counted.
        Press(KEY_U, true);
        EXPECT_EQ(app->trays[0].plants, first);
        EXPECT_EQ(app->message.text, "Redid the paste into tray 0 (3,2) (1 more to redo)");
        Press(KEY_U);
        EXPECT_EQ(app->message.text, "Undid the paste into tray 0 (3,2)");

        // A step made after it is in the file at once.
        app->clipboard = app->trays[0].plants[11];
        Paste();
        EXPECT_EQ(Steps(), before + 4);
        EXPECT_EQ(Steps(" WHERE state = 0"), done + 2) << "the new paste and the unreadable";
        Press(KEY_U);
        EXPECT_EQ(app->trays[0].plants, start);
    }
}

TEST_F(HistoryHazards, UndoThatMeetsOnlyAnUnreadableStepSaysSoAndStopsThere) {
    Paste();
    const std::vector<Plant> pasted = app->trays[0].plants;
    ChangeHistory(kHistoryFileName, kUnreadableRows[0].change, Steps());
    testing::internal::CaptureStderr();
    Press(KEY_U);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(app->message.text, "Nothing to undo past unreadable step 11");
    EXPECT_EQ(app->trays[0].plants, pasted);
    Press(KEY_U);
    EXPECT_EQ(app->message.text, "Nothing to undo");
    ASSERT_NE(app->history, nullptr);
    EXPECT_EQ(app->history->path, kHistoryFileName);
}

namespace {

// The history's file on a disk whose writes fail while a test says so.
class HistoryWritesFail : public HistoryHazards {
protected:
    void SetUp() override {
        vfs = std::make_unique<failing_writes::Installed>();
        HistoryHazards::SetUp();
    }
    void TearDown() override {
        failing_writes::g_failWith = SQLITE_OK;
        HistoryHazards::TearDown();
        vfs.reset();
    }
    // Between frames, once the next try is due.
    void Retry() {
        app->pendingSteps.triedAt -= std::chrono::seconds(1);
        RetryHistorySteps(*app);
    }
    std::unique_ptr<failing_writes::Installed> vfs;
};

}  // namespace

// A full disk or an I/O error never switches the history off: the steps wait in order, the
// screen says so until the file takes them, and then they are in it as if nothing happened.
TEST_F(HistoryWritesFail, StepsWaitOnScreenUntilTheFileTakesThemAndAreKeptThen) {
    const struct {
        int code;
        const char* error;
    } kFailures[] = {{SQLITE_FULL, "database or disk is full"},
                     {SQLITE_IOERR_WRITE, "disk I/O error"}};
    for (const auto& f : kFailures) {
        SCOPED_TRACE(f.error);
        const long long before = Steps();
        const std::vector<Plant> start = app->trays[0].plants;
        failing_writes::g_failWith = f.code;
        testing::internal::CaptureStderr();
        Paste();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Save/History.db cannot take a paste now (") + f.error +
                      "): it waits and is tried again\n");
        const std::vector<Plant> pasted = app->trays[0].plants;
        app->clipboard = app->trays[0].plants[6];
        Paste();
        EXPECT_EQ(app->pendingSteps.steps.size(), 2u);
        EXPECT_EQ(app->message.text, std::string("2 steps not yet written to the history (") +
                                         f.error + "): trying again");
        // Another message takes the line for a moment; the next pass says it again.
        ShowMessage(*app, "Went to tray 0");
        RetryHistorySteps(*app);
        EXPECT_EQ(app->message.text.find("2 steps not yet written"), 0u) << app->message.text;
        Retry();
        EXPECT_EQ(app->pendingSteps.steps.size(), 2u);
        ASSERT_NE(app->history, nullptr);
        EXPECT_EQ(app->history->path, kHistoryFileName) << "the history stays on its file";

        failing_writes::g_failWith = SQLITE_OK;
        testing::internal::CaptureStderr();
        Retry();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Save/History.db took the steps that waited\n");
        EXPECT_TRUE(app->pendingSteps.steps.empty());
        EXPECT_EQ(app->message.text, "The history took every step that waited");
        EXPECT_EQ(Steps(), before + 2);
        Press(KEY_U);
        EXPECT_EQ(app->trays[0].plants, pasted);
        Press(KEY_U);
        EXPECT_EQ(app->trays[0].plants, start);
    }
}

// At the end the file gets one more try; what it still cannot take is said, and the next
// start finds the trays' files as the run left them.
TEST_F(HistoryWritesFail, StepsTheFileCannotTakeAtTheEndAreSaid) {
    const long long before = Steps();
    failing_writes::g_failWith = SQLITE_FULL;
    testing::internal::CaptureStderr();
    Paste();
    CloseHistory(*app);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Save/History.db cannot take a paste now (database or disk is full): it waits and "
              "is tried again\n"
              "Save/History.db could not take 1 step (database or disk is full): the tray files "
              "hold what it made\n");
    EXPECT_EQ(app->history, nullptr);
    failing_writes::g_failWith = SQLITE_OK;
    EXPECT_EQ(Steps(), before);
}

TEST_F(HistoryWritesFail, AFullDiskAtTheEndLeavesTheTrayRowsAsTheyWere) {
    Paste();
    const long long steps = Steps();
    // The end wrote tray 0's file, which now holds its plants.
    app->trayFiles[0].present = app->trayFiles[0].sound = app->trayFiles[0].holdsTray = true;
    app->trayFiles[0].size = 12345;
    failing_writes::g_failWith = SQLITE_FULL;
    testing::internal::CaptureStderr();
    CloseHistory(*app);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Save/History.db cannot note the tray files (database or disk is full): the next "
              "start records what differs\n");
    EXPECT_EQ(app->history, nullptr);
    failing_writes::g_failWith = SQLITE_OK;
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(CountIn(kHistoryFileName, "SELECT count(*) FROM tray WHERE file_size = 12345"), 0);
}
