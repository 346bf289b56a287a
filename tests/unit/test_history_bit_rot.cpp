// One bit flipped inside a genome's row, the file's pages sound: whichever way the history
// reads the genome back (undo, redo, the trays' recovery, a pedigree), the stored hash finds
// it out, and the read fails as damage rather than giving another plant.
#include <filesystem>

#include "history/genome_store.h"
#include "history/pedigree.h"
#include "history_fixtures.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPath[] = "History.db";

Bytes BlobIn(const char* sql, int64_t id) {
    return HistoryBlob(kPath, sql, id);
}

void Change(const char* sql, int64_t id, const Bytes* blob = nullptr) {
    ChangeHistory(kPath, sql, id, blob);
}

void FlipBit(const char* select, const char* update, int64_t id) {
    FlipHistoryBit(kPath, select, update, id);
}

std::vector<int64_t> StepSide(int64_t step, const char* side) {
    return StepGenomes(kPath, step, side);
}

// A history of ten first states (steps 1 to 10), a breeding of tray 0 into tray 3 (step 11),
// and a breeding of two of its children into tray 5 (step 12), which are then kept whole.
// Step 12 is undone: its undo reads back tray 3's first plants, its redo tray 5's children.
void MakeHistory() {
    auto trays = MakeTrays(31);
    HistoryStore store;
    StartHistory(&store, kPath, trays.get());
    BreedAndRecord(store, trays.get(), 0, 3);
    BreedAndRecord(store, trays.get(), 3, 5, 2, 3);
    TrayChange change;
    ASSERT_TRUE(UndoStep(store, &change));
    CloseHistoryStore(&store);
}

// A child of step 12 stored as bred, with fresh chromosomes of its own.
int64_t BredChild() {
    for (int64_t id : StepSide(12, "after"))
        if (BlobIn("SELECT fresh FROM genome WHERE id = ?", id).size() >= 2) return id;
    ADD_FAILURE() << "no bred child";
    return 0;
}

struct RotCase {
    const char* name;
    void (*rot)();
    // How the genome is read back: the undo of step 11 or the redo of step 12.
    bool redo;
};

const RotCase kCases[] = {
    {"a random plant's chromosomes",
     [] {
         FlipBit("SELECT chromosomes FROM genome WHERE id = ?",
                 "UPDATE genome SET chromosomes = ? WHERE id = ?", StepSide(11, "before")[4]);
     },
     false},
    {"a random plant's hash",
     [] { Change("UPDATE genome SET hash = hash + 1 WHERE id = ?", StepSide(11, "before")[4]); },
     false},
    {"a bred plant's fresh chromosomes",
     [] {
         FlipBit("SELECT fresh FROM genome WHERE id = ?",
                 "UPDATE genome SET fresh = ? WHERE id = ?", BredChild());
     },
     true},
    {"a bred parent's whole copy",
     [] {
         const int64_t parent = CountIn(kPath, "SELECT parent1 FROM step WHERE id = 12");
         FlipBit("SELECT chromosomes FROM whole WHERE genome = ?",
                 "UPDATE whole SET chromosomes = ? WHERE genome = ?", parent);
     },
     true},
};

}  // namespace

TEST(HistoryBitRot, AGenomeThatIsNotItsHashIsDamageAndTheStepStaysWhereItWas) {
    for (const RotCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        MakeHistory();
        c.rot();
        ASSERT_EQ(CountIn(kPath,
                          "SELECT count(*) FROM pragma_integrity_check WHERE "
                          "integrity_check = 'ok'"),
                  1)
            << "the pages stay sound";

        HistoryStore store;
        ASSERT_TRUE(OpenHistoryStore(kPath, &store)) << store.error;
        TrayChange change;
        EXPECT_FALSE(c.redo ? RedoStep(store, &change) : UndoStep(store, &change));
        EXPECT_EQ(change.step, 0);
        EXPECT_NE(store.error.find("do not match their hash"), std::string::npos) << store.error;
        EXPECT_TRUE(HistoryDamaged(store.errorCode)) << store.errorCode;
        CloseHistoryStore(&store);
        EXPECT_EQ(CountIn(kPath, "SELECT group_concat(state, '') FROM step WHERE id > 10"), 1)
            << "step 11 done, step 12 undone, as they were";
    }
}

// Recovery restores a tray whose file never took its latest plants; a pedigree reads a
// plant and its parents. Both find a flipped bit as undo does.
TEST(HistoryBitRot, RecoveryAndPedigreesFindItToo) {
    ScopedWorkDir dir;
    MakeHistory();
    const int64_t child = BredChild();
    FlipBit("SELECT fresh FROM genome WHERE id = ?", "UPDATE genome SET fresh = ? WHERE id = ?",
            child);
    HistoryStore store;
    ASSERT_TRUE(OpenHistoryStore(kPath, &store)) << store.error;
    std::vector<PedigreeNode> tree;
    EXPECT_FALSE(LoadPedigree(store, child, kPedigreeGenerations, &tree));
    EXPECT_TRUE(HistoryDamaged(store.errorCode)) << store.error;

    // Tray 5 holds its first plants again, after the undo; with every file missing, as the
    // history last knew them, each tray is restored from its latest plants.
    FlipBit("SELECT chromosomes FROM genome WHERE id = ?",
            "UPDATE genome SET chromosomes = ? WHERE id = ?", StepSide(12, "before")[4]);
    CloseHistoryStore(&store);
    ASSERT_TRUE(OpenHistoryStore(kPath, &store)) << store.error;
    auto trays = MakeTrays(99);
    TrayFileState none[kTrayCount];
    EXPECT_FALSE(ReconcileTrays(store, trays->trays, none));
    EXPECT_TRUE(HistoryDamaged(store.errorCode)) << store.error;
    EXPECT_NE(store.error.find("do not match their hash"), std::string::npos) << store.error;
    CloseHistoryStore(&store);
}
