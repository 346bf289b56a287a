// Start-up recovery and outside changes, and the files' states after they are written.
#include "history/tray_reconcile.h"

#include <cstdio>

#include "history/genome_codec.h"
#include "history/genome_store.h"
#include "history/history_steps.h"
#include "history/sql_statement.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"

namespace {

// At start-up each tray is compared with the file size and hash in its history row, and is then
// recorded, restored from the history or left as read; at the end the rows take the files' new
// states. A FileRow carries one such row: size -1 stands for no file, and current tells whether
// the file held the tray's latest state. Each of the two passes is one transaction, so a failure
// at one tray also undoes the rows written for the trays before it.
struct FileRow {
    int64_t size = -1;
    uint64_t hash = 0;
    bool current = false;
};

bool ReadFileRow(HistoryStore& store, int tray, FileRow* row) {
    Query q(store, "SELECT file_size, file_hash, file_current FROM tray WHERE tray = ?");
    q.Bind(1, static_cast<int64_t>(tray));
    if (!q.Next()) {
        if (!q.Failed()) store.error = "tray " + std::to_string(tray) + " has no row";
        return false;
    }
    row->size = q.Int(0);
    row->hash = static_cast<uint64_t>(q.Int(1));
    row->current = q.Int(2) != 0;
    return true;
}

// An UPDATE that finds no row still succeeds, so the tray's row has to exist by now.
bool WriteFileRow(HistoryStore& store, int tray, const TrayFileState& file, bool current) {
    Query q(store, "UPDATE tray SET file_size = ?, file_hash = ?, file_current = ? WHERE tray = ?");
    q.Bind(1, file.present ? file.size : -1);
    // SQLite's integers are signed: a hash with all 64 bits set is stored as -1, and the cast in
    // ReadFileRow gives the same bits back.
    q.Bind(2, file.present ? static_cast<int64_t>(file.hash) : 0);
    q.Bind(3, static_cast<int64_t>(current));
    q.Bind(4, static_cast<int64_t>(tray));
    return q.Run();
}

bool Matches(const FileRow& row, const TrayFileState& file) {
    if (!file.present) return row.size < 0;
    return row.size == file.size && row.hash == file.hash;
}

bool Restore(HistoryStore& store, int tray, PlantTray* plants) {
    // The plants are gathered aside and moved in at the end, so a genome that fails to load leaves
    // the tray untouched.
    std::vector<Plant> restored(kPlantsPerTray, Plant(Plant::Blank));
    for (int k = 0; k < kPlantsPerTray; k++)
        if (!LoadGenome(store, store.trays[tray][k], &restored[k])) return false;
    plants->plants = std::move(restored);
    return true;
}

// What brought the tray its plants: its file, or random plants where no file could be read.
StepKind ArrivalKind(const TrayFileState& file) {
    switch (file.fault) {
        case TrayFileFault::Damaged:
        case TrayFileFault::TooLarge:
        case TrayFileFault::NotAFile: return StepKind::Damaged;
        case TrayFileFault::Unreadable: return StepKind::Unread;
        case TrayFileFault::BytesAfter: return StepKind::File;
        case TrayFileFault::None: break;
    }
    return file.sound ? StepKind::File : StepKind::Randomise;
}

}  // namespace

bool ReconcileTrays(HistoryStore& store, PlantTray trays[kTrayCount],
                    const TrayFileState files[kTrayCount], int firstTray, int endTray) {
    // One commit for all the trays asked for: a first run records their first states with
    // one flush to the disk, not one a tray, and a kill meanwhile leaves the history as it was.
    Transaction transaction(store);
    if (!transaction.Began()) return false;
    for (int t = firstTray; t < endTray; t++) {
        const StepKind kind = ArrivalKind(files[t]);
        // The file holds the tray only while it is there: one kept aside holds it no more.
        const bool current = files[t].present && files[t].sound;
        if (store.trays[t].empty()) {
            if (!RecordTrayArrival(store, t, kind, trays[t].plants) ||
                !WriteFileRow(store, t, files[t], current))
                return false;
            continue;
        }
        FileRow row;
        if (!ReadFileRow(store, t, &row)) return false;
        // A file met with a fault is never what the program wrote, even once it is kept
        // aside: the tray holds what the fault left it, and that is the step.
        if (files[t].fault == TrayFileFault::None && Matches(row, files[t])) {
            if (!row.current) {
                if (!Restore(store, t, &trays[t])) return false;
                continue;
            }
            // The plants read are the history's own: later lookups need not rebuild them.
            for (int k = 0; k < kPlantsPerTray; k++)
                CacheGenomeIfSmall(store, store.trays[t][k], trays[t].plants[k]);
            continue;
        }
        if (!RecordTrayArrival(store, t, kind, trays[t].plants) ||
            !WriteFileRow(store, t, files[t], current))
            return false;
    }
    return transaction.Commit();
}

bool RecordTrayFiles(HistoryStore& store, const TrayFileState files[kTrayCount]) {
    Transaction transaction(store);
    if (!transaction.Began()) return false;
    for (int t = 0; t < kTrayCount; t++) {
        // A tray without a recorded state has nothing its file could be compared with.
        if (store.trays[t].empty()) continue;
        if (!WriteFileRow(store, t, files[t], files[t].holdsTray)) return false;
    }
    return transaction.Commit();
}
