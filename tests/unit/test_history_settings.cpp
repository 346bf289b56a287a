// Schema 3: a file of schema 2 read as it is and migrated with its steps, the settings kept
// by name, and the mutation strength a run of a Save folder sets, taken by its next run.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app_fixture.h"
#include "history/history_schema.h"
#include "history/history_settings.h"
#include "history_fixtures.h"
#include "old_schemas.h"
#include "shell/commands/history_commands.h"
#include "shell/modes.h"
#include "shell/views/help_picture.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

class HistorySettings : public testing::Test {
protected:
    void SetUp() override { fs::create_directory(kSaveDirectory); }
    ScopedWorkDir dir;
};

// A run of the program in the Save folder, up to its end: the history opened and closed as
// main opens and closes it, the strength taken from it at the start.
struct StrengthRun {
    TestApp holder;
    App& app = *holder.app;
    explicit StrengthRun(bool saveFolder) {
        app.saveFolder = saveFolder;
        OpenHistory(app);
        TakeKeptMutationStrength(app);
    }
    ~StrengthRun() { CloseHistory(app); }
    void Press(int k) {
        key[k] = 1;
        RunHandler(app);
    }
};

}  // namespace

TEST_F(HistorySettings, AFileOfSchema2IsReadAsItIsAndMigratedWithItsSteps) {
    auto trays = MakeTrays(41);
    {
        HistoryStore store;
        StartHistory(&store, kHistoryFileName, trays.get());
        BreedAndRecord(store, trays.get(), 0, 4);
        MutateAndRecord(store, trays.get(), 4, 6, 12, 3);
        trays->trays[2].plants[15] = trays->trays[0].plants[3];
        ASSERT_TRUE(RecordPaste(store, 2, 15, trays->trays[2].plants[15])) << store.error;
        TrayChange change;
        ASSERT_TRUE(UndoStep(store, &change)) << store.error;
        CloseHistoryStore(&store);
    }
    ExecOn(kHistoryFileName, kBackToVersion2);

    std::vector<StepSummary> before;
    {
        HistoryStore reader;
        ASSERT_TRUE(OpenHistoryReadOnly(kHistoryFileName, &reader)) << reader.error;
        ASSERT_TRUE(ListSteps(reader, &before)) << reader.error;
        int64_t strength = 0;
        EXPECT_FALSE(ReadSetting(reader, kMutationStrengthSetting, &strength));
        EXPECT_TRUE(reader.error.empty()) << "a file without settings is no failure";
        CloseHistoryStore(&reader);
    }
    ASSERT_EQ(before.size(), 13u);
    EXPECT_EQ(CountIn(kHistoryFileName, "PRAGMA user_version"), 2) << "a reader migrated the file";

    HistoryStore store;
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
    EXPECT_EQ(CountIn(kHistoryFileName, "PRAGMA user_version"), kHistorySchemaVersion);
    std::vector<StepSummary> after;
    ASSERT_TRUE(ListSteps(store, &after)) << store.error;
    ExpectSameSteps(after, before);
    EXPECT_EQ(after[11].strength, 3);

    // The widened kinds take a damaged file's new plants, and the settings a value; the
    // undone paste is still there to redo, behind them.
    trays->trays[8].Randomise();
    ASSERT_TRUE(RecordTrayArrival(store, 8, StepKind::Damaged, trays->trays[8].plants))
        << store.error;
    ASSERT_TRUE(WriteSetting(store, kMutationStrengthSetting, 6)) << store.error;
    TrayChange change;
    ASSERT_TRUE(UndoStep(store, &change)) << store.error;
    EXPECT_EQ(change.kind, StepKind::Damaged);
    CloseHistoryStore(&store);

    HistoryStore reader;
    ASSERT_TRUE(OpenHistoryReadOnly(kHistoryFileName, &reader)) << reader.error;
    int64_t strength = 0;
    EXPECT_TRUE(ReadSetting(reader, kMutationStrengthSetting, &strength)) << reader.error;
    EXPECT_EQ(strength, 6);
    CloseHistoryStore(&reader);
}

TEST_F(HistorySettings, ASettingIsReplacedWholeAndAnOlderSchemaTakesNone) {
    HistoryStore store;
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
    int64_t value = 0;
    EXPECT_FALSE(ReadSetting(store, kMutationStrengthSetting, &value));
    ASSERT_TRUE(WriteSetting(store, kMutationStrengthSetting, 4)) << store.error;
    ASSERT_TRUE(WriteSetting(store, kMutationStrengthSetting, 7)) << store.error;
    EXPECT_TRUE(ReadSetting(store, kMutationStrengthSetting, &value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(CountIn(kHistoryFileName, "SELECT count(*) FROM setting"), 1);
    CloseHistoryStore(&store);

    ExecOn(kHistoryFileName, kBackToVersion2);
    HistoryStore reader;
    ASSERT_TRUE(OpenHistoryReadOnly(kHistoryFileName, &reader)) << reader.error;
    EXPECT_FALSE(WriteSetting(reader, kMutationStrengthSetting, 3));
    EXPECT_FALSE(reader.error.empty());
    CloseHistoryStore(&reader);
}

TEST_F(HistorySettings, TheStrengthIsKeptForTheNextRunOfTheSameSaveFolderOnly) {
    {
        StrengthRun first(true);
        EXPECT_EQ(first.app.mutationStrength, kDefaultStrength);
        first.Press(KEY_CLOSEBRACE);
        first.Press(KEY_CLOSEBRACE);
        first.Press(KEY_CLOSEBRACE);
        first.Press(KEY_OPENBRACE);
        EXPECT_EQ(first.app.mutationStrength, 4);
        EXPECT_EQ(HelpInfoLines(first.app).back(), "Mutation strength: 4, kept for the next run");
    }
    {
        StrengthRun second(true);
        EXPECT_EQ(second.app.mutationStrength, 4);
        // At the least already: nothing changes, nothing is kept anew.
        second.app.mutationStrength = kMinStrength;
        second.Press(KEY_OPENBRACE);
    }
    {
        StrengthRun third(true);
        EXPECT_EQ(third.app.mutationStrength, 4);
    }

    // A run without its Save folder keeps the strength for the run only.
    {
        StrengthRun elsewhere(false);
        EXPECT_EQ(elsewhere.app.mutationStrength, kDefaultStrength);
        elsewhere.Press(KEY_CLOSEBRACE);
        EXPECT_EQ(HelpInfoLines(elsewhere.app).back(), "Mutation strength: 3, for this run only");
    }
    {
        StrengthRun again(false);
        EXPECT_EQ(again.app.mutationStrength, kDefaultStrength);
    }

    // A value no strength has, written by hand, leaves the run at the default.
    for (int64_t odd : {int64_t{0}, int64_t{10}, int64_t{-3}}) {
        ExecOn(kHistoryFileName, ("UPDATE setting SET value = " + std::to_string(odd)).c_str());
        StrengthRun oddRun(true);
        EXPECT_EQ(oddRun.app.mutationStrength, kDefaultStrength) << odd;
    }
}
