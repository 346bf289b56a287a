// The undo chain of the history: undo and redo of each kind of step, a new step after undos,
// and genomes kept once, a bred child as its parents' choices, across reopening the file.
#include <filesystem>
#include <set>

#include "history/genome_codec.h"
#include "history/genome_store.h"
#include "history_fixtures.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

std::vector<StepState> States(HistoryStore& store) {
    std::vector<StepSummary> steps;
    EXPECT_TRUE(ListSteps(store, &steps)) << store.error;
    std::vector<StepState> states;
    for (const StepSummary& s : steps) states.push_back(s.state);
    return states;
}

}  // namespace

TEST(HistorySteps, UndoAndRedoWalkThroughEveryKindOfStep) {
    auto trays = MakeTrays(7);
    HistoryStore store;
    StartHistory(&store, kMemoryHistory, trays.get());
    const auto start = *trays;

    // A paste into tray 2, a refill of tray 3, a breeding from tray 0 into tray 4, a mutation
    // of tray 1's plant at (5, 0) into tray 6.
    trays->trays[2].plants[15] = trays->trays[0].plants[3];
    ASSERT_TRUE(RecordPaste(store, 2, 15, trays->trays[2].plants[15])) << store.error;
    trays->trays[3].Randomise();
    ASSERT_TRUE(RecordRandomise(store, 3, trays->trays[3].plants)) << store.error;
    BreedAndRecord(store, trays.get(), 0, 4);
    MutateAndRecord(store, trays.get(), 1, 6, 5, 3);
    const auto end = *trays;

    const struct {
        StepKind kind;
        int tray;
        size_t cells;
    } steps[] = {{StepKind::Mutate, 6, 70},
                 {StepKind::Breed, 4, 70},
                 {StepKind::Randomise, 3, 70},
                 {StepKind::Paste, 2, 1}};
    for (const auto& s : steps) {
        TrayChange change;
        ASSERT_TRUE(UndoStep(store, &change)) << store.error;
        EXPECT_EQ(change.kind, s.kind);
        EXPECT_EQ(change.tray, s.tray);
        EXPECT_EQ(change.cells.size(), s.cells);
        Apply(change, trays.get());
        EXPECT_EQ(trays->trays[s.tray].plants, start.trays[s.tray].plants) << s.tray;
    }
    // The trays' first states are not steps that can be undone.
    TrayChange none;
    EXPECT_FALSE(UndoStep(store, &none));
    EXPECT_EQ(none.step, 0);
    EXPECT_EQ(store.error, "");

    for (int tray : {2, 3, 4, 6}) {
        TrayChange change;
        ASSERT_TRUE(RedoStep(store, &change)) << store.error;
        EXPECT_EQ(change.tray, tray);
        Apply(change, trays.get());
        EXPECT_EQ(trays->trays[tray].plants, end.trays[tray].plants) << tray;
    }
    EXPECT_FALSE(RedoStep(store, &none));
    EXPECT_EQ(none.step, 0);
}

TEST(HistorySteps, ANewStepAfterUndosDropsTheUndoneOnes) {
    auto trays = MakeTrays(8);
    HistoryStore store;
    StartHistory(&store, kMemoryHistory, trays.get());
    const std::vector<Plant> tray5 = trays->trays[5].plants;
    ASSERT_TRUE(RecordPaste(store, 5, 0, trays->trays[6].plants[0]));
    trays->trays[5].plants[0] = trays->trays[6].plants[0];
    BreedAndRecord(store, trays.get(), 5, 7);
    trays->trays[8].Randomise();
    ASSERT_TRUE(RecordRandomise(store, 8, trays->trays[8].plants));

    TrayChange change;
    ASSERT_TRUE(UndoStep(store, &change));  // the refill of tray 8
    ASSERT_TRUE(UndoStep(store, &change));  // the breeding into tray 7
    Apply(change, trays.get());
    ASSERT_TRUE(RecordPaste(store, 1, 69, trays->trays[2].plants[0]));

    EXPECT_FALSE(RedoStep(store, &change)) << "an undone step is still on the chain";
    EXPECT_EQ(change.step, 0);
    const std::vector<StepState> states = States(store);
    ASSERT_EQ(states.size(), 14u);
    EXPECT_EQ(states[10], StepState::Done);     // the paste into tray 5
    EXPECT_EQ(states[11], StepState::Dropped);  // the breeding
    EXPECT_EQ(states[12], StepState::Dropped);  // the refill
    EXPECT_EQ(states[13], StepState::Done);     // the new paste

    // Undo passes over the dropped steps to the paste before them.
    ASSERT_TRUE(UndoStep(store, &change));
    EXPECT_EQ(change.tray, 1);
    ASSERT_TRUE(UndoStep(store, &change));
    EXPECT_EQ(change.tray, 5);
    Apply(change, trays.get());
    EXPECT_EQ(trays->trays[5].plants, tray5);
}

TEST(HistorySteps, GenomesAreKeptOnceAndBredChildrenAsTheirParentsChoices) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    auto trays = MakeTrays(9);
    std::vector<Plant> bred;
    std::set<std::vector<unsigned char>> distinct;
    {
        HistoryStore store;
        StartHistory(&store, kHistoryFileName, trays.get());
        EXPECT_EQ(CountIn(kHistoryFileName, "SELECT count(*) FROM genome"), 700);
        // A paste of a plant the history holds stores no genome.
        ASSERT_TRUE(RecordPaste(store, 1, 3, trays->trays[0].plants[9]));
        EXPECT_EQ(CountIn(kHistoryFileName, "SELECT count(*) FROM genome"), 700);
        // Generations bred from each other's children, back and forth between trays 2 and 3
        // (the parents' cells of one breeding hold children in the next): a line the
        // history rebuilds below.
        // Inbred siblings grow alike, so a child may equal one seen before: it is not stored
        // again, and the count below is of the distinct genomes.
        for (const PlantTray& t : trays->trays)
            for (const Plant& p : t.plants) distinct.insert(PlantBytes(p));
        BreedAndRecord(store, trays.get(), 0, 2);
        for (const Plant& p : trays->trays[2].plants) distinct.insert(PlantBytes(p));
        for (int generation = 1; generation < 40; generation++) {
            const bool odd = generation % 2 == 1;
            BreedAndRecord(store, trays.get(), odd ? 2 : 3, odd ? 3 : 2, odd ? 2 : 0, odd ? 3 : 1);
            for (const Plant& p : trays->trays[odd ? 3 : 2].plants) distinct.insert(PlantBytes(p));
        }
        bred = trays->trays[3].plants;
        CloseHistoryStore(&store);
    }
    EXPECT_EQ(CountIn(kHistoryFileName, "SELECT count(*) FROM genome"),
              static_cast<long long>(distinct.size()));
    EXPECT_EQ(CountIn(kHistoryFileName, "SELECT count(*) FROM genome WHERE parent1 IS NOT NULL"),
              static_cast<long long>(distinct.size()) - 700);
    // Only the bred plants that became parents are kept whole as well.
    EXPECT_LE(CountIn(kHistoryFileName, "SELECT count(*) FROM whole"), 2 * 39);
    EXPECT_EQ(
        CountIn(kHistoryFileName,
                "SELECT count(*) FROM whole JOIN genome ON id = genome WHERE parent1 IS NULL"),
        0);
    EXPECT_EQ(CountIn(kHistoryFileName,
                      "SELECT count(*) FROM genome WHERE parent1 IS NOT NULL AND "
                      "(length(origins) != 16 OR parent2 IS NULL)"),
              0);

    // A new connection rebuilds every plant through its ancestors from the file alone.
    HistoryStore reopened;
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &reopened)) << reopened.error;
    for (int k = 0; k < kPlantsPerTray; k++) {
        Plant plant;
        ASSERT_TRUE(LoadGenome(reopened, reopened.trays[3][k], &plant)) << reopened.error;
        EXPECT_EQ(plant, bred[k]) << k;
    }
    // Undo reaches back over the run that made the steps.
    TrayChange change;
    ASSERT_TRUE(UndoStep(reopened, &change)) << reopened.error;
    EXPECT_EQ(change.kind, StepKind::Breed);
    EXPECT_EQ(change.tray, 3);
    // The line reaches back through the generations.
    GenomeOrigin origin;
    int64_t id = reopened.trays[3][50];
    int generations = 0;
    for (;; generations++) {
        ASSERT_TRUE(LoadGenomeOrigin(reopened, id, &origin)) << reopened.error;
        if (origin.parent1 == 0) break;
        id = origin.parent1;
    }
    // A child equal to an older plant is that plant, with that plant's shorter line.
    EXPECT_GT(generations, 30);
    EXPECT_LE(generations, 40);
}

TEST(HistorySteps, StepsLeftToUndoAndRedoStopAtTheTraysFirstStates) {
    auto trays = MakeTrays(8);
    HistoryStore store;
    StartHistory(&store, kMemoryHistory, trays.get());
    // The ten first states alone: nothing to undo.
    EXPECT_EQ(StepsToUndo(store), 0);
    EXPECT_EQ(StepsToRedo(store), 0);
    EXPECT_EQ(StepCount(store), 10);

    for (int cell : {4, 5, 6}) {
        trays->trays[1].plants[cell] = trays->trays[0].plants[cell];
        ASSERT_TRUE(RecordPaste(store, 1, cell, trays->trays[1].plants[cell])) << store.error;
    }
    EXPECT_EQ(StepsToUndo(store), 3);
    TrayChange change;
    ASSERT_TRUE(UndoStep(store, &change)) << store.error;
    ASSERT_TRUE(UndoStep(store, &change)) << store.error;
    EXPECT_EQ(StepsToUndo(store), 1);
    EXPECT_EQ(StepsToRedo(store), 2);

    // A new step drops the two undone ones: they are neither undone nor redone again.
    ASSERT_TRUE(RecordPaste(store, 1, 9, trays->trays[0].plants[9])) << store.error;
    EXPECT_EQ(StepsToUndo(store), 2);
    EXPECT_EQ(StepsToRedo(store), 0);
    // The history's length counts every step recorded, the first states and the dropped too.
    EXPECT_EQ(StepCount(store), 14);
    for (int left = 1; left >= 0; left--) {
        ASSERT_TRUE(UndoStep(store, &change)) << store.error;
        EXPECT_EQ(StepsToUndo(store), left);
    }
    EXPECT_FALSE(UndoStep(store, &change));
    EXPECT_EQ(StepsToRedo(store), 2);
    CloseHistoryStore(&store);
}
