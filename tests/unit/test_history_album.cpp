// The album in the history: names, keeping, renaming and forgetting with undo and redo, the
// migration from schema 3, and the gone plants a refill and a breeding leave.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "history/album.h"
#include "history/genome_store.h"
#include "history/gone_plants.h"
#include "history/history_schema.h"
#include "history_fixtures.h"
#include "old_schemas.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

// Tests the plant album a history store keeps in its SQLite file, and the plants that trays and
// album have let go. Most tests run on a fixture with ten trays and a started history in a scratch
// folder, under a clock that stands still until a test moves g_now. They change the album or a
// tray, then read the outcome back through the listing, finding, undo and redo calls, often after
// closing and reopening the store so that the answer comes from the file. The kill test does
// without the fixture and checks the tables with SQL after a child process dies in mid-work.
int64_t g_now = 1000;
int64_t FixedClock() {
    return g_now;
}

// Each test gets its own scratch folder, trays and open store. A test that closes the store opens
// it again before it ends, as TearDown closes it.
class HistoryAlbum : public testing::Test {
protected:
    // The order matters: the folder and the clock are ready before StartHistory, so the ten first
    // states are recorded at time 1000 and the first Keep lands at 1001.
    void SetUp() override {
        fs::create_directory(kSaveDirectory);
        g_now = 1000;
        SetHistoryClock(FixedClock);
        trays = MakeTrays(77);
        StartHistory(&store, kHistoryFileName, trays.get());
    }
    void TearDown() override {
        CloseHistoryStore(&store);
        // The clock is global, so it is taken off here and does not carry over into tests that run
        // without this fixture.
        SetHistoryClock(nullptr);
    }
    // Keeps the plant of a tray's cell under name, a second after the step before.
    void Keep(const std::string& name, int tray, int cell) {
        // A second apart, no two keeps share a time, which leaves the newest-first order without
        // ties. The ASSERT below ends only this helper, not the test that called it.
        g_now++;
        ASSERT_TRUE(KeepInAlbum(store, name, trays->trays[tray].plants[cell], {tray, cell}))
            << store.error;
    }
    // Gives the names in the order ListAlbum returns them, so that one comparison checks both
    // content and order. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    std::vector<std::string> Names() {
        std::vector<AlbumEntry> entries;
        EXPECT_TRUE(ListAlbum(store, &entries)) << store.error;
        std::vector<std::string> names;
        for (const AlbumEntry& entry : entries) names.push_back(entry.name);
        return names;
    }
    // Declared first and so destroyed last: the folder outlives the trays and the store.
    ScopedWorkDir dir;
    std::unique_ptr<TenTrays> trays;
    HistoryStore store;
};

using NameList = std::vector<std::string>;

}  // namespace

TEST(AlbumNames, LettersDigitsSpaceDashUnderscoreAndDotUpTo32) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"fern", true},
        {"Fern 2.b_x-y", true},
        {std::string(kAlbumNameMost, 'a'), true},
        {std::string(kAlbumNameMost + 1, 'a'), false},
        {"", false},
        {"a/b", false},
        {"quote\"", false},
        {"tab\t", false},
        {"caf\xc3\xa9", false},
    };
    // The two lengths tried are the limit and one past it. The last name ends in a two-byte UTF-8
    // letter, so a letter outside ASCII is refused too.
    for (const auto& c : cases) EXPECT_EQ(ValidAlbumName(c.name), c.valid) << c.name;
    EXPECT_TRUE(AlbumNameCharacter(' '));
    // The zero byte is tried by itself because a lookup such as strchr would find it, as the end
    // of the list of allowed characters.
    EXPECT_FALSE(AlbumNameCharacter('\0'));
    EXPECT_FALSE(AlbumNameCharacter(':'));
}

TEST_F(HistoryAlbum, AKeptPlantStaysWhateverHappensToItsTray) {
    // A copy, as the tray's own plant is overwritten twice below: by the refill, then by the
    // breeding of tray 0 into tray 3.
    const Plant kept = trays->trays[3].plants[12];
    Keep("fern", 3, 12);
    trays->trays[3].Randomise();
    ASSERT_TRUE(RecordRandomise(store, 3, trays->trays[3].plants)) << store.error;
    BreedAndRecord(store, trays.get(), 0, 3);

    // The writer is closed and a separate read-only store looks the entry up, so nothing held in
    // memory can answer for the file.
    CloseHistoryStore(&store);
    HistoryStore reader;
    ASSERT_TRUE(OpenHistoryReadOnly(kHistoryFileName, &reader)) << reader.error;
    AlbumEntry entry;
    ASSERT_TRUE(FindAlbumEntry(reader, "fern", &entry)) << reader.error;
    EXPECT_TRUE(entry.plant == kept);
    EXPECT_EQ(entry.kept, 1001);
    EXPECT_EQ(entry.from.tray, 3);
    EXPECT_EQ(entry.from.cell, 12);
    // A missing name and a failed read both return false; the empty error is what tells them
    // apart.
    EXPECT_FALSE(FindAlbumEntry(reader, "moss", &entry));
    EXPECT_TRUE(reader.error.empty()) << "no such entry is no failure";
    CloseHistoryStore(&reader);
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
}

TEST_F(HistoryAlbum, KeepRenameReplaceAndForgetEachAStepNewestFirst) {
    Keep("fern", 0, 1);
    Keep("moss", 0, 2);
    // This keep does not go through the helper, so the clock is moved by hand, to 1003.
    g_now++;
    ASSERT_TRUE(KeepInAlbum(store, "gone one", trays->trays[1].plants[5], {})) << store.error;
    EXPECT_EQ(Names(), (NameList{"gone one", "moss", "fern"}));
    AlbumEntry entry;
    ASSERT_TRUE(FindAlbumEntry(store, "gone one", &entry));
    // A default place stands for a plant kept from no cell, and it reads back as -1 for both tray
    // and cell.
    EXPECT_EQ(entry.from.tray, -1);
    EXPECT_EQ(entry.from.cell, -1);

    // Replacing keeps the name with the new plant and time.
    Keep("fern", 4, 9);
    // The replacement moves fern to the front: it is now kept at 1004, before gone one at 1003 and
    // moss at 1002.
    EXPECT_EQ(Names(), (NameList{"fern", "gone one", "moss"}));
    ASSERT_TRUE(FindAlbumEntry(store, "fern", &entry));
    EXPECT_TRUE(entry.plant == trays->trays[4].plants[9]);

    ASSERT_TRUE(RenameInAlbum(store, "moss", "lichen")) << store.error;
    ASSERT_TRUE(FindAlbumEntry(store, "lichen", &entry));
    // The clock stood at 1004 during the rename, so 1002 can only be the time of the first keep.
    EXPECT_EQ(entry.kept, 1002) << "a rename keeps the time it was kept";
    ASSERT_TRUE(ForgetFromAlbum(store, "gone one")) << store.error;
    EXPECT_EQ(Names(), (NameList{"fern", "lichen"}));

    std::vector<StepSummary> steps;
    ASSERT_TRUE(ListSteps(store, &steps)) << store.error;
    ASSERT_GE(steps.size(), 6u);
    // The list runs oldest first and begins with the ten first states, so the album's six steps
    // are its tail. The check above keeps the unsigned subtraction from wrapping.
    const StepSummary* last = &steps[steps.size() - 6];
    const struct {
        StepKind kind;
        const char* name;
        const char* newName;
    } expected[] = {{StepKind::Keep, "fern", ""},         {StepKind::Keep, "moss", ""},
                    {StepKind::Keep, "gone one", ""},     {StepKind::Keep, "fern", ""},
                    {StepKind::Rename, "moss", "lichen"}, {StepKind::Forget, "gone one", ""}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(last->kind, e.kind);
        EXPECT_EQ(last->tray, kNoTray);
        EXPECT_TRUE(last->cells.empty());
        EXPECT_EQ(last->albumName, e.name);
        EXPECT_EQ(last->albumNewName, e.newName);
        last++;
    }
    // The first states are in the list of steps but do not count as steps to undo.
    EXPECT_EQ(StepsToUndo(store), 6);
}

TEST_F(HistoryAlbum, WhatCannotBeDoneChangesNothing) {
    Keep("fern", 0, 1);
    Keep("moss", 0, 2);
    // Taken after the two good keeps, so a refused call that still recorded a step would show in
    // the count below.
    const int steps = StepCount(store);
    EXPECT_FALSE(KeepInAlbum(store, "bad/name", trays->trays[0].plants[0], {}));
    EXPECT_FALSE(store.error.empty());
    // Trays run from 0 to 9 and cells from 0 to 69, so this place and the next are each one past
    // the end. The name fern is already there, so a keep let through would replace its plant.
    EXPECT_FALSE(KeepInAlbum(store, "fern", trays->trays[0].plants[0], {10, 0}));
    EXPECT_FALSE(KeepInAlbum(store, "fern", trays->trays[0].plants[0], {0, 70}));
    EXPECT_FALSE(RenameInAlbum(store, "fern", "moss")) << "the new name is taken";
    EXPECT_FALSE(store.error.empty());
    // A rename to the same name is refused as well, rather than recorded as a step that changes
    // nothing.
    EXPECT_FALSE(RenameInAlbum(store, "fern", "fern"));
    EXPECT_FALSE(RenameInAlbum(store, "nothing", "else"));
    EXPECT_FALSE(RenameInAlbum(store, "fern", ""));
    EXPECT_FALSE(ForgetFromAlbum(store, "nothing"));
    EXPECT_FALSE(store.error.empty());
    EXPECT_EQ(StepCount(store), steps);
    EXPECT_EQ(Names(), (NameList{"moss", "fern"}));
    // A failure leaves nothing behind for the next call to trip on.
    EXPECT_FALSE(ForgetFromAlbum(store, "nothing"));
    // Each kind of change is made right after a refused one: this keep after a forget, then a
    // rename and a forget, each after a rename.
    EXPECT_TRUE(KeepInAlbum(store, "lichen", trays->trays[0].plants[3], {})) << store.error;
    EXPECT_FALSE(RenameInAlbum(store, "nothing", "else"));
    EXPECT_TRUE(RenameInAlbum(store, "lichen", "lichen 2")) << store.error;
    EXPECT_FALSE(RenameInAlbum(store, "nothing", "else"));
    EXPECT_TRUE(ForgetFromAlbum(store, "lichen 2")) << store.error;
    AlbumEntry entry;
    ASSERT_TRUE(FindAlbumEntry(store, "fern", &entry));
    // Still the plant of cell 1, not that of cell 0 which the refused keeps offered.
    EXPECT_TRUE(entry.plant == trays->trays[0].plants[1]);
}

TEST_F(HistoryAlbum, UndoAndRedoTakeAlbumStepsBackAndForthAcrossARestart) {
    Keep("fern", 0, 1);
    const Plant first = trays->trays[0].plants[1];
    Keep("fern", 2, 3);  // replaces
    ASSERT_TRUE(RenameInAlbum(store, "fern", "moss")) << store.error;
    ASSERT_TRUE(ForgetFromAlbum(store, "moss")) << store.error;
    EXPECT_TRUE(Names().empty());
    // Reopening leaves undo with nothing but the file to work from.
    CloseHistoryStore(&store);
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;

    const struct {
        StepKind kind;
        const char* name;
        const char* newName;
        NameList after;
    } undos[] = {
        {StepKind::Forget, "moss", "", {"moss"}},
        {StepKind::Rename, "fern", "moss", {"fern"}},
        {StepKind::Keep, "fern", "", {"fern"}},
        {StepKind::Keep, "fern", "", {}},
    };
    // Walks back from the newest step. The names after each undo go from moss to fern, stay at
    // fern when the replaced plant returns, and end empty when the first keep is undone.
    for (const auto& u : undos) {
        SCOPED_TRACE(u.name);
        TrayChange change;
        ASSERT_TRUE(UndoStep(store, &change)) << store.error;
        EXPECT_EQ(change.kind, u.kind);
        // An album step touches no tray, so the change carries neither cells nor plants for a
        // caller to put back.
        EXPECT_EQ(change.tray, kNoTray);
        EXPECT_TRUE(change.cells.empty());
        EXPECT_TRUE(change.plants.empty());
        EXPECT_EQ(change.albumName, u.name);
        EXPECT_EQ(change.albumNewName, u.newName);
        EXPECT_EQ(Names(), u.after);
        AlbumEntry entry;
        if (u.kind == StepKind::Forget) {
            // The forgotten entry comes back with its time and source.
            ASSERT_TRUE(FindAlbumEntry(store, "moss", &entry));
            EXPECT_EQ(entry.kept, 1002);
            EXPECT_EQ(entry.from.tray, 2);
            EXPECT_EQ(entry.from.cell, 3);
        }
        // Two of the steps are keeps; the one that leaves a name behind is the replacement, and
        // undoing it brings back the plant kept at 1001.
        if (u.after.size() == 1 && u.kind == StepKind::Keep) {
            // The replaced entry comes back.
            ASSERT_TRUE(FindAlbumEntry(store, "fern", &entry));
            EXPECT_TRUE(entry.plant == first);
            EXPECT_EQ(entry.kept, 1001);
            EXPECT_EQ(entry.from.cell, 1);
        }
    }
    EXPECT_EQ(StepsToRedo(store), 4);
    CloseHistoryStore(&store);
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
    TrayChange change;
    // Three of the four steps are redone: both keeps and the rename. The forget stays undone, so
    // moss is there with the second plant, from tray 2.
    for (int k = 0; k < 3; k++) ASSERT_TRUE(RedoStep(store, &change)) << store.error;
    EXPECT_EQ(change.kind, StepKind::Rename);
    EXPECT_EQ(Names(), (NameList{"moss"}));
    AlbumEntry entry;
    ASSERT_TRUE(FindAlbumEntry(store, "moss", &entry));
    EXPECT_TRUE(entry.plant == trays->trays[2].plants[3]);

    // A new step drops the forget still undone.
    Keep("new", 5, 5);
    EXPECT_EQ(StepsToRedo(store), 0);
    EXPECT_FALSE(RedoStep(store, &change));
    // With nothing left to redo, the call returns false and the change names step 0.
    EXPECT_EQ(change.step, 0);
}

TEST_F(HistoryAlbum, AlbumAndTrayStepsShareOneChain) {
    Keep("fern", 0, 1);
    trays->trays[6].Randomise();
    ASSERT_TRUE(RecordRandomise(store, 6, trays->trays[6].plants)) << store.error;
    ASSERT_TRUE(ForgetFromAlbum(store, "fern")) << store.error;
    const struct {
        StepKind kind;
        int tray;
    } order[] = {{StepKind::Forget, kNoTray}, {StepKind::Randomise, 6}, {StepKind::Keep, kNoTray}};
    // Undo follows the order in which the steps were made, whatever their kind, so the refill
    // comes between the two album steps.
    for (const auto& o : order) {
        TrayChange change;
        ASSERT_TRUE(UndoStep(store, &change)) << store.error;
        EXPECT_EQ(change.kind, o.kind);
        EXPECT_EQ(change.tray, o.tray);
    }
    EXPECT_TRUE(Names().empty());
}

TEST_F(HistoryAlbum, AnAlbumStepWhoseRowIsMissingIsPassedOver) {
    Keep("fern", 0, 1);
    Keep("moss", 0, 2);
    std::vector<StepSummary> kept;
    ASSERT_TRUE(ListSteps(store, &kept));
    const int64_t moss = kept.back().id;
    // Only the detail row goes; the step itself stays in the chain, without the names and plants
    // needed to undo it.
    ChangeHistory(kHistoryFileName, "DELETE FROM album_step WHERE step = ?", moss);
    TrayChange change;
    ASSERT_TRUE(UndoStep(store, &change)) << store.error;
    // One call passes over the damaged step, reports it in skipped and undoes the keep before it.
    EXPECT_EQ(change.albumName, "fern");
    ASSERT_EQ(change.skipped.size(), 1u);
    EXPECT_EQ(change.skipped[0].step, moss);
    std::vector<StepSummary> steps;
    std::vector<std::string> skipped;
    ASSERT_TRUE(ListSteps(store, &steps, &skipped));
    EXPECT_EQ(skipped.size(), 1u);
}

TEST_F(HistoryAlbum, GonePlantsAreThoseEveryTrayAndTheAlbumLetGoNewestFirst) {
    // Copies of the genome ids cell by cell, taken now because the store's own lists move on with
    // the refill and the breeding.
    const std::vector<int64_t> tray5 = store.trays[5];
    const std::vector<int64_t> tray2 = store.trays[2];
    g_now = 2000;
    trays->trays[5].Randomise();
    ASSERT_TRUE(RecordRandomise(store, 5, trays->trays[5].plants)) << store.error;
    g_now = 3000;
    BreedAndRecord(store, trays.get(), 0, 2);
    // Kept, one of the overwritten plants is not gone.
    ASSERT_TRUE(KeepInAlbum(store, "kept", Plant(Plant::Blank), {})) << store.error;
    AlbumEntry keptBlank;
    ASSERT_TRUE(FindAlbumEntry(store, "kept", &keptBlank));
    Plant overwritten(Plant::Blank);
    ASSERT_TRUE(LoadGenome(store, tray5[7], &overwritten));
    ASSERT_TRUE(KeepInAlbum(store, "old", overwritten, {})) << store.error;

    std::vector<GonePlace> gone;
    ASSERT_TRUE(ListGoneGenomes(store, &gone)) << store.error;
    // The refill and the breeding overwrite 70 plants each, and the kept one is left out: 70 + 70
    // - 1 = 139.
    ASSERT_EQ(gone.size(), 139u);
    // The breeding's overwritten plants first, in cell order, then the refill's.
    for (int k = 0; k < 70; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gone[k].genome, tray2[k]);
        EXPECT_EQ(gone[k].how, StepKind::Breed);
        EXPECT_EQ(gone[k].tray, 2);
        EXPECT_EQ(gone[k].cell, k);
        EXPECT_EQ(gone[k].time, 3000);
        EXPECT_FALSE(gone[k].undone);
    }
    EXPECT_EQ(gone[70].genome, tray5[0]);
    // The refill's plants start at 70, so cell 7 would be at 77; as it is kept, cell 8 moves up
    // into its place.
    EXPECT_EQ(gone[77].genome, tray5[8]) << "the kept one is left out";
    EXPECT_EQ(gone[77].how, StepKind::Randomise);
    EXPECT_EQ(gone[77].time, 2000);
    EXPECT_GT(gone[0].step, gone[77].step);

    GonePlant one;
    ASSERT_TRUE(FindGonePlant(store, tray2[10], &one)) << store.error;
    Plant original(Plant::Blank);
    ASSERT_TRUE(LoadGenome(store, tray2[10], &original));
    EXPECT_TRUE(one.plant == original);
    EXPECT_EQ(one.place.cell, 10);
    // Both lookups name plants that are not gone. They return false and leave the error empty, as
    // a missing album name does.
    EXPECT_FALSE(FindGonePlant(store, tray5[7], &one)) << "kept";
    EXPECT_FALSE(FindGonePlant(store, store.trays[0][0], &one)) << "still in a tray";
    EXPECT_TRUE(store.error.empty());

    // Undoing the breeding brings tray 2's plants back and lets its children go.
    TrayChange change;
    ASSERT_TRUE(UndoStep(store, &change));  // the keep of "old"
    ASSERT_TRUE(UndoStep(store, &change));  // the keep of "kept"
    ASSERT_TRUE(UndoStep(store, &change));
    ASSERT_EQ(change.kind, StepKind::Breed);
    std::vector<GonePlace> places;
    ASSERT_TRUE(ListGoneGenomes(store, &places)) << store.error;
    // Its 70 children but the two parents it put back, which tray 0 holds, and the refill's 70.
    ASSERT_EQ(places.size(), 138u);
    EXPECT_TRUE(places[0].undone);
    EXPECT_EQ(places[0].how, StepKind::Breed);
    // The children now take places 0 to 67. With its keep undone, the plant of cell 7 is back in
    // line, at 68 + 7 = 75.
    EXPECT_EQ(places[68].genome, tray5[0]);
    EXPECT_EQ(places[75].genome, tray5[7]) << "forgotten again with the keep undone";
}

TEST_F(HistoryAlbum, AFileOfSchema3MigratesWithItsStepsAndAnEmptyAlbum) {
    BreedAndRecord(store, trays.get(), 0, 4);
    trays->trays[2].plants[15] = trays->trays[0].plants[3];
    ASSERT_TRUE(RecordPaste(store, 2, 15, trays->trays[2].plants[15])) << store.error;
    TrayChange change;
    // Leaves an undone step in the file, so the migration has to carry a step's state over as well
    // as the step.
    ASSERT_TRUE(UndoStep(store, &change)) << store.error;
    CloseHistoryStore(&store);
    ExecOn(kHistoryFileName, kBackToVersion3);

    std::vector<StepSummary> before;
    {
        HistoryStore reader;
        ASSERT_TRUE(OpenHistoryReadOnly(kHistoryFileName, &reader)) << reader.error;
        ASSERT_TRUE(ListSteps(reader, &before)) << reader.error;
        std::vector<AlbumEntry> album;
        EXPECT_TRUE(ListAlbum(reader, &album)) << reader.error;
        EXPECT_TRUE(album.empty());
        std::vector<GonePlace> gone;
        EXPECT_TRUE(ListGoneGenomes(reader, &gone)) << reader.error;
        // The undone paste adds none, as its plant is still in tray 0.
        EXPECT_EQ(gone.size(), 70u) << "the breeding's overwritten plants";
        EXPECT_FALSE(KeepInAlbum(reader, "fern", trays->trays[0].plants[0], {}));
        CloseHistoryStore(&reader);
    }
    // Ten first states, the breeding and the undone paste.
    ASSERT_EQ(before.size(), 12u);
    // Reading an older file leaves its version alone; only the opening for writing below takes it
    // to 4.
    EXPECT_EQ(CountIn(kHistoryFileName, "PRAGMA user_version"), 3) << "a reader migrated it";

    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
    EXPECT_EQ(CountIn(kHistoryFileName, "PRAGMA user_version"), 4);
    std::vector<StepSummary> after;
    ASSERT_TRUE(ListSteps(store, &after)) << store.error;
    ExpectSameSteps(after, before);
    EXPECT_EQ(after.back().state, StepState::Undone);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(CountIn(kHistoryFileName, "SELECT count(*) FROM album_step"), 0);
    // The undone paste is still there to redo, and the album takes entries.
    Keep("fern", 0, 0);
    // The keep is a new step, so it drops the undone paste from what can be redone.
    EXPECT_EQ(StepsToRedo(store), 0);
    ASSERT_TRUE(UndoStep(store, &change));
    EXPECT_EQ(change.kind, StepKind::Keep);
}

// A run killed while it keeps plant after plant, five names over and over, leaves each keep
// whole or not there: every entry is its latest keep's plant, every keep step has its row,
// whenever the kill came.
TEST(AlbumKill, AKeepIsWholeOrNotThereAfterAKill) {
    // Milliseconds the child may run, varied so that the kill falls at different points of its
    // work.
    for (int delay : {30, 60, 120, 200}) {
        SCOPED_TRACE(delay);
        ScopedWorkDir dir;
        fs::create_directory(kSaveDirectory);
        auto trays = MakeTrays(91);
        {
            HistoryStore store;
            StartHistory(&store, kHistoryFileName, trays.get());
            // Closed before the fork, since an SQLite connection must not be carried into a child
            // process. The child and the parent each open their own.
            CloseHistoryStore(&store);
        }
        const pid_t child = fork();
        if (child == 0) {
            HistoryStore store;
            if (!OpenHistoryStore(kHistoryFileName, &store)) _exit(1);
            // Runs until the kill. At k = 12 it keeps cell 12 of tray 2 as plant 2; from the sixth
            // keep on, each one replaces an entry.
            for (int k = 0;; k++) {
                const std::string name = "plant " + std::to_string(k % 5);
                // _exit leaves without running the exit handlers or flushing the output buffers
                // the child copied from the test process.
                if (!KeepInAlbum(store, name, trays->trays[k % kTrayCount].plants[k % 70], {}))
                    _exit(1);
            }
        }
        usleep(delay * 1000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that failed would have left through _exit and not by a signal, and the checks
        // below would then say nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the keeping child stopped by itself";

        HistoryStore store;
        ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
        std::vector<AlbumEntry> entries;
        ASSERT_TRUE(ListAlbum(store, &entries)) << store.error;
        // The two counts look from both sides: no keep step without its album row, and no album
        // row without its step.
        EXPECT_EQ(CountIn(kHistoryFileName,
                          "SELECT count(*) FROM step WHERE kind = 'keep' AND id NOT IN "
                          "(SELECT step FROM album_step)"),
                  0);
        EXPECT_EQ(
            CountIn(kHistoryFileName,
                    "SELECT count(*) FROM album_step WHERE step NOT IN (SELECT id FROM step)"),
            0);
        // Each entry is the plant its latest keep put there.
        EXPECT_EQ(CountIn(kHistoryFileName,
                          "SELECT count(*) FROM album a WHERE a.genome IS NOT (SELECT after_genome "
                          "FROM album_step WHERE after_name = a.name ORDER BY step DESC LIMIT 1)"),
                  0);
        // The child never renames or forgets, so each name it ever kept must still be an entry.
        // This holds as well when the kill came before the first keep, with zero on both sides.
        EXPECT_EQ(static_cast<long long>(entries.size()),
                  CountIn(kHistoryFileName, "SELECT count(DISTINCT after_name) FROM album_step"));
        CloseHistoryStore(&store);
    }
}
