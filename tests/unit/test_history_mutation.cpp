// Mutation steps in the history: one parent and a strength, mutants kept as their changes,
// the pedigree of a mutant, and files of the schema before mutation, read and migrated.
#include <algorithm>
#include <filesystem>

#include "history/genome_store.h"
#include "history/history_schema.h"
#include "history/pedigree.h"
#include "history_fixtures.h"
#include "old_schemas.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

int MutatedCount(const ChildOrigins& origins) {
    return static_cast<int>(std::count(origins.begin(), origins.end(), ChromosomeOrigin::Mutated));
}

class HistoryMutation : public testing::Test {
protected:
    void SetUp() override { fs::create_directory(kSaveDirectory); }
    ScopedWorkDir dir;
};

}  // namespace

TEST_F(HistoryMutation, StepsKeepTheirOneParentAndStrengthAndMutantsTheirChanges) {
    auto trays = MakeTrays(21);
    {
        HistoryStore store;
        StartHistory(&store, kHistoryFileName, trays.get());
        // Mutates the plant in tray 0, cell 12 into tray 5 at strength 3, as the table of cases
        // below expects.
        MutateAndRecord(store, trays.get(), 0, 5, 12, 3);
        // A sweep of a mutant: strength 0, a line of two mutations.
        const Plant parent = trays->trays[5].plants[7];
        // The parent was copied out of tray 5, where the step before put its mutants, so this
        // sweep gives the second generation. The tray is filled first and recorded after, since
        // RecordMutation is handed the finished plants.
        MutateIntoTray(trays->trays[8], parent, 7, 0, SweepStrengths(), kw_crt_source, 600, 32);
        ASSERT_TRUE(RecordMutation(store, 8, trays->trays[8].plants, parent, 0)) << store.error;
        CloseHistoryStore(&store);
    }
    // A second store on the same file, so what is checked below has been through a close and a
    // reopen.
    HistoryStore store;
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
    std::vector<StepSummary> steps;
    ASSERT_TRUE(ListSteps(store, &steps)) << store.error;
    ASSERT_GE(steps.size(), 2u);
    // The steps come oldest first, so the two made here are the last two. The size check above
    // keeps the unsigned subtraction from wrapping, and both references stay good only while the
    // vector is not changed.
    const StepSummary& mutation = steps[steps.size() - 2];
    const StepSummary& sweep = steps.back();
    const struct {
        const StepSummary& step;
        int tray, strength, parentTray, parentCell;
    } cases[] = {{mutation, 5, 3, 0, 12}, {sweep, 8, 0, 5, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tray);
        EXPECT_EQ(c.step.kind, StepKind::Mutate);
        EXPECT_EQ(c.step.tray, c.tray);
        EXPECT_EQ(c.step.strength, c.strength);
        // Zero stands for no second parent.
        EXPECT_EQ(c.step.parent2, 0);
        // The id is looked up by the plant itself, so it can be compared with both the step's
        // parent and each mutant's origin.
        const int64_t parentId = FindGenome(store, trays->trays[c.parentTray].plants[c.parentCell]);
        EXPECT_EQ(c.step.parent1, parentId);
        // From the file alone: each mutant rebuilt, its changed chromosomes marked.
        store.genomes.clear();
        // Emptied again for each case, so that genomes loaded for the first do not serve the
        // second.
        store.genomeOrder.clear();
        for (int k = 0; k < kPlantsPerTray; k++) {
            Plant plant(Plant::Blank);
            ASSERT_TRUE(LoadGenome(store, store.trays[c.tray][k], &plant)) << store.error;
            EXPECT_EQ(plant, trays->trays[c.tray].plants[k]) << k;
            // A cell that still equals the parent shares its id, and the origin stored under that
            // id tells where the parent came from, not this step. In the sweep, that would lead
            // back to tray 0 instead of to tray 5, cell 7.
            if (store.trays[c.tray][k] == parentId) continue;
            GenomeOrigin origin;
            ASSERT_TRUE(LoadGenomeOrigin(store, store.trays[c.tray][k], &origin));
            EXPECT_EQ(origin.parent1, parentId);
            // The stored marks are compared by number with a fresh comparison of parent and
            // mutant; which chromosomes they are is not checked here.
            EXPECT_EQ(MutatedCount(origin.origins),
                      static_cast<int>(
                          ChangedChromosomes(trays->trays[c.parentTray].plants[c.parentCell], plant)
                              .count()))
                << k;
        }
    }
    // The file stores kinds as text, so a name must lead back to its own kind.
    EXPECT_EQ(StepKindFromName(StepKindName(StepKind::Mutate)), StepKind::Mutate);
    CloseHistoryStore(&store);
}

// A mutant stands below its one parent; a plant bred from one cell as both parents still
// has two, although they are the same plant.
TEST_F(HistoryMutation, APedigreeShowsAMutantWithItsOneParent) {
    auto trays = MakeTrays(22);
    HistoryStore store;
    StartHistory(&store, kMemoryHistory, trays.get());
    MutateAndRecord(store, trays.get(), 0, 1, 4, 2);
    MutateAndRecord(store, trays.get(), 1, 2, 9, 2);
    BreedAndRecord(store, trays.get(), 0, 3, 6, 6);
    // A child without a fresh chromosome is its parent again, stored as that plant.
    int bred = 0;
    while (bred < kPlantsPerTray && trays->trays[3].plants[bred] == trays->trays[0].plants[6])
        bred++;
    ASSERT_LT(bred, kPlantsPerTray);
    struct Case {
        const char* name;
        const Plant& plant;
        std::vector<bool> present;
    } const cases[] = {
        {"a mutant of a mutant",
         trays->trays[2].plants[30],
         {true, true, false, true, false, false, false}},
        {"a child of one plant bred with itself",
         trays->trays[3].plants[bred],
         {true, true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PedigreeNode> tree;
        ASSERT_TRUE(LoadPedigreeOfPlant(store, c.plant, 2, &tree)) << store.error;
        ASSERT_EQ(tree.size(), c.present.size());
        for (size_t place = 0; place < tree.size(); place++)
            EXPECT_EQ(tree[place].present, c.present[place]) << place;
    }
    CloseHistoryStore(&store);
}

// A history written before mutation existed: plant-tool reads it as it is, and the program
// brings it up to the schema with mutation, its steps kept.
TEST_F(HistoryMutation, AFileOfTheFirstSchemaIsReadAsItIsAndMigratedWhole) {
    auto trays = MakeTrays(23);
    {
        HistoryStore store;
        StartHistory(&store, kHistoryFileName, trays.get());
        BreedAndRecord(store, trays.get(), 0, 4);
        trays->trays[2].plants[15] = trays->trays[0].plants[3];
        ASSERT_TRUE(RecordPaste(store, 2, 15, trays->trays[2].plants[15])) << store.error;
        TrayChange change;
        ASSERT_TRUE(UndoStep(store, &change)) << store.error;
        CloseHistoryStore(&store);
    }
    ExecOn(kHistoryFileName, kBackToVersion1);
    const long long stepCount = CountIn(kHistoryFileName, "SELECT count(*) FROM step");

    std::vector<StepSummary> before;
    {
        HistoryStore reader;
        ASSERT_TRUE(OpenHistoryReadOnly(kHistoryFileName, &reader)) << reader.error;
        ASSERT_TRUE(ListSteps(reader, &before)) << reader.error;
        CloseHistoryStore(&reader);
    }
    EXPECT_EQ(static_cast<long long>(before.size()), stepCount);
    for (const StepSummary& s : before) EXPECT_EQ(s.strength, kNoStrength);
    EXPECT_EQ(CountIn(kHistoryFileName, "PRAGMA user_version"), 1) << "a reader migrated the file";

    HistoryStore store;
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
    EXPECT_EQ(CountIn(kHistoryFileName, "PRAGMA user_version"), kHistorySchemaVersion);
    std::vector<StepSummary> after;
    ASSERT_TRUE(ListSteps(store, &after)) << store.error;
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); k++) {
        EXPECT_EQ(after[k].id, before[k].id);
        EXPECT_EQ(after[k].kind, before[k].kind);
        EXPECT_EQ(after[k].state, before[k].state);
        EXPECT_EQ(after[k].parent1, before[k].parent1);
        EXPECT_EQ(after[k].cells, before[k].cells);
    }
    // The widened kinds take a mutation, and the undone paste is still there to redo.
    MutateAndRecord(store, trays.get(), 4, 7, 0, 2);
    TrayChange change;
    ASSERT_TRUE(UndoStep(store, &change)) << store.error;
    EXPECT_EQ(change.kind, StepKind::Mutate);
    CloseHistoryStore(&store);
}

// A trunk that lists a long run of children (as a hand-made tray can): its mutants keep that
// list as it is, so a mutation stores what changed and, as a breeding of the same plant with
// itself, adds to the history far less than one more copy of the list.
TEST_F(HistoryMutation, AMutationOfALongChildListStoresNoCopyOfIt) {
    constexpr size_t kListed = 100000;
    constexpr char kStoredBytes[] =
        "SELECT (SELECT total(length(chromosomes)) + total(length(fresh)) FROM genome) + "
        "(SELECT total(length(chromosomes)) FROM whole)";
    auto trays = MakeTrays(23);
    Plant& parent = trays->trays[0].plants[0];
    std::vector<int>& trunk = parent.chromosomes[0].children;
    ASSERT_FALSE(trunk.empty());
    const std::vector<int> first = trunk;
    while (trunk.size() < kListed) trunk.push_back(first[trunk.size() % first.size()]);
    long long grown[2] = {};
    for (int mutate = 0; mutate < 2; mutate++) {
        SCOPED_TRACE(mutate ? "mutation" : "breeding");
        const std::string path = std::string(mutate ? "mutated" : "bred") + ".db";
        HistoryStore store;
        StartHistory(&store, path, trays.get());
        const long long before = CountIn(path, kStoredBytes);
        if (mutate) {
            srand(24);
            // No time to draw: the genomes alone are what this is about.
            MutateIntoTray(trays->trays[1], parent, 0, 0, EvenStrengths(kMaxStrength),
                           kw_crt_source, 0, 32);
            for (int k = 1; k < kPlantsPerTray; k++)
                EXPECT_TRUE(trays->trays[1].plants[k].chromosomes[0].children == trunk) << k;
            ASSERT_TRUE(RecordMutation(store, 1, trays->trays[1].plants, parent, kMaxStrength))
                << store.error;
        } else {
            BreedAndRecord(store, trays.get(), 0, 1, 0, 0);
        }
        CloseHistoryStore(&store);
        grown[mutate] = CountIn(path, kStoredBytes) - before;
    }
    // A child entry takes a byte: one copy of the list is kListed bytes.
    for (int mutate = 0; mutate < 2; mutate++)
        EXPECT_LT(grown[mutate], static_cast<long long>(kListed / 4))
            << (mutate ? "the mutation" : "the breeding");
}
