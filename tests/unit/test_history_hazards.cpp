// The history file in trouble during a run: a step that finds it locked by another process
// waits in order and is taken once the lock goes, a lock that lasts gives the file up for a
// history in memory, and damage met in the run keeps the file aside with undo still working.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "app_fixture.h"
#include "history/history_store.h"
#include "history_fixtures.h"
#include "shell/history_commands.h"
#include "shell/modes.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

class HistoryHazards : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        fs::create_directory("Save");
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
    // Another connection breaks the step table's root page in the file itself, under the
    // program's connection, which has not read it yet.
    const long long root =
        CountIn(kHistoryFileName, "SELECT rootpage FROM sqlite_master WHERE name = 'step'");
    ASSERT_GT(root, 1);
    {
        HistoryStore& store = *app->history;
        ASSERT_EQ(sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                            nullptr),
                  SQLITE_OK);
        sqlite3_db_release_memory(store.db);
    }
    Bytes bytes = FileBytes(kHistoryFileName);
    for (int i = 0; i < 12; i++) bytes[(root - 1) * 4096 + i] ^= 0xff;
    WriteFile(kHistoryFileName, bytes);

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
