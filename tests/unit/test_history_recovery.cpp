// The history against the tray files at start-up: a killed first run, a killed later run,
// a file replaced by hand, a damaged file, and a clean end that leaves nothing to restore.
#include <filesystem>

#include "history_fixtures.h"
#include "tray_file_fixtures.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"

namespace fs = std::filesystem;

namespace {

// A run of the program's start-up: random trays, then the files, then the history.
struct ProgramRun {
    std::unique_ptr<TenTrays> trays;
    HistoryStore store;
    TrayFileState files[kTrayCount];
    explicit ProgramRun(unsigned seed) : trays(MakeTrays(seed)) {
        LoadTrays(trays->trays, files);
        StartHistory(&store, kHistoryFileName, trays.get(), files);
    }
    // The end of a run: the trays written, then the history told what the files hold.
    void End() {
        SaveTrays(trays->trays, files);
        EXPECT_TRUE(RecordTrayFiles(store, files)) << store.error;
        CloseHistoryStore(&store);
    }
    // A run that is killed writes nothing more; the history holds what it committed.
    void Kill() { CloseHistoryStore(&store); }
};

std::vector<StepSummary> Steps(HistoryStore& store) {
    std::vector<StepSummary> steps;
    EXPECT_TRUE(ListSteps(store, &steps)) << store.error;
    return steps;
}

class HistoryRecovery : public testing::Test {
protected:
    void SetUp() override { fs::create_directory(kSaveDirectory); }
    ScopedWorkDir dir;
};

}  // namespace

TEST_F(HistoryRecovery, AKilledFirstRunLosesNothing) {
    std::vector<std::vector<Plant>> shown;
    {
        ProgramRun first(1);
        BreedAndRecord(first.store, first.trays.get(), 0, 4);
        for (const PlantTray& t : first.trays->trays) shown.push_back(t.plants);
        first.Kill();
    }
    ProgramRun second(2);
    for (int t = 0; t < kTrayCount; t++) EXPECT_EQ(second.trays->trays[t].plants, shown[t]) << t;
    EXPECT_EQ(Steps(second.store).size(), 11u) << "the restore is not a step";
}

TEST_F(HistoryRecovery, AKilledRunIsRestoredFromItsLaterStepsAndACleanEndIsLeftAlone) {
    {
        ProgramRun first(3);
        first.End();
    }
    std::vector<Plant> bred, pasted;
    std::vector<Bytes> files;
    {
        ProgramRun second(4);
        BreedAndRecord(second.store, second.trays.get(), 1, 6);
        bred = second.trays->trays[6].plants;
        second.trays->trays[7].plants[3] = bred[20];
        ASSERT_TRUE(RecordPaste(second.store, 7, 3, bred[20]));
        pasted = second.trays->trays[7].plants;
        for (int t = 0; t < kTrayCount; t++) files.push_back(FileBytes(TrayFileName(t)));
        second.Kill();
    }
    {
        ProgramRun third(5);
        EXPECT_EQ(third.trays->trays[6].plants, bred);
        EXPECT_EQ(third.trays->trays[7].plants, pasted);
        std::vector<Plant> fromFile;
        ASSERT_TRUE(ReadTrayFile(files[0].data(), files[0].size(), &fromFile).sound);
        EXPECT_EQ(third.trays->trays[0].plants, fromFile);
        third.End();
    }
    // After a clean end the files are the history's latest state: nothing changes, no step.
    ProgramRun fourth(6);
    EXPECT_EQ(Steps(fourth.store).size(), 12u);
    EXPECT_EQ(fourth.trays->trays[6].plants, bred);
    for (int t = 0; t < kTrayCount; t++) {
        std::vector<Plant> fromFile;
        const Bytes bytes = FileBytes(TrayFileName(t));
        ASSERT_TRUE(ReadTrayFile(bytes.data(), bytes.size(), &fromFile).sound);
        EXPECT_EQ(fourth.trays->trays[t].plants, fromFile) << t;
    }
}

TEST_F(HistoryRecovery, AFileChangedOutsideIsTakenAsReadAndRecordedAsAStep) {
    {
        ProgramRun first(10);
        first.End();
    }
    const Bytes tray6 = FileBytes(TrayFileName(6));
    std::vector<Plant> before6;
    ASSERT_TRUE(ReadTrayFile(tray6.data(), tray6.size(), &before6).sound);
    // Tray 6 replaced by tray 7's file, tray 8 cut short, tray 9 removed.
    WriteFile(TrayFileName(6), FileBytes(TrayFileName(7)));
    Bytes cut = FileBytes(TrayFileName(8));
    cut.resize(cut.size() / 2);
    WriteFile(TrayFileName(8), cut);
    fs::remove(TrayFileName(9));

    ProgramRun second(11);
    std::vector<Plant> tray7;
    const Bytes bytes7 = FileBytes(TrayFileName(7));
    ASSERT_TRUE(ReadTrayFile(bytes7.data(), bytes7.size(), &tray7).sound);
    EXPECT_EQ(second.trays->trays[6].plants, tray7);
    const std::vector<StepSummary> steps = Steps(second.store);
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps[10].kind, StepKind::File);
    EXPECT_EQ(steps[10].tray, 6);
    EXPECT_FALSE(steps[10].first);
    // A tray whose file is damaged holds random plants, a step of its own kind; so does one
    // without a file.
    EXPECT_EQ(steps[11].kind, StepKind::Damaged);
    EXPECT_EQ(steps[11].tray, 8);
    EXPECT_EQ(steps[12].kind, StepKind::Randomise);
    EXPECT_EQ(steps[12].tray, 9);
    const std::vector<Plant> random9 = second.trays->trays[9].plants;

    // Undo goes back past each of them.
    TrayChange change;
    ASSERT_TRUE(UndoStep(second.store, &change));
    EXPECT_EQ(change.tray, 9);
    ASSERT_TRUE(UndoStep(second.store, &change));
    ASSERT_TRUE(UndoStep(second.store, &change));
    EXPECT_EQ(change.tray, 6);
    Apply(change, second.trays.get());
    EXPECT_EQ(second.trays->trays[6].plants, before6);
    second.Kill();

    // The killed run's undos reach the next run, whose files the program never wrote.
    ProgramRun third(12);
    EXPECT_EQ(third.trays->trays[6].plants, before6);
    EXPECT_NE(third.trays->trays[9].plants, random9);
    // Tray 8's file, still damaged where nothing kept it aside, gives it new plants again.
    const std::vector<StepSummary> third8 = Steps(third.store);
    ASSERT_EQ(third8.size(), 14u);
    EXPECT_EQ(third8.back().kind, StepKind::Damaged);
    EXPECT_EQ(third8.back().tray, 8);
}
