// Steps: each a row of cells with the genome ids before and after, and its place in the chain.
#include "history/history_steps.h"

#include <ctime>

#include "history/album.h"
#include "history/genome_codec.h"
#include "history/genome_store.h"
#include "history/sql_statement.h"

namespace {

int64_t SystemClock() {
    return static_cast<int64_t>(std::time(nullptr));
}

// One clock for the whole process, not one per store: WriteStep calls it for the time of a step,
// and SetHistoryClock swaps it.
HistoryClock g_clock = SystemClock;

// What a fill callback hands to WriteStep. Entry k of cells, before and after speaks of the same
// cell, so the lists must grow together; before is either as long as the others or empty. Record
// sets tray before the callback runs, and a parent id of 0 means none.
struct Step {
    StepKind kind;
    int tray;
    std::vector<int> cells;
    // Empty for a tray's first state.
    std::vector<int64_t> before;
    std::vector<int64_t> after;
    int64_t parent1 = 0;
    int64_t parent2 = 0;
    // A mutation's strength (0 for a sweep); none for other steps.
    int strength = kNoStrength;
};

// Each cell number becomes one byte, so it must lie in 0 to 255 to come back unchanged when the
// blob is read.
std::vector<unsigned char> PackCells(const std::vector<int>& cells) {
    return std::vector<unsigned char>(cells.begin(), cells.end());
}

// Writes the step, drops the undone steps and moves the tray to its new plants; within the
// caller's transaction.
bool WriteStep(HistoryStore& store, const Step& step, std::vector<int64_t>* trayIds) {
    {
        // Cuts off the redo chain, since RedoStep looks for state 1 alone. With step 1 done and
        // steps 2 and 3 undone, recording step 4 marks 2 and 3 as dropped; undo then goes from 4
        // straight to 1.
        Query drop(store, "UPDATE step SET state = 2 WHERE state = 1");
        if (!drop.Run()) return false;
    }
    {
        // The id is left out, so SQLite gives the row one above the largest in the table. Undo and
        // redo follow that id and not the time, so a clock set back does not disturb their order.
        Query q(store,
                "INSERT INTO step (time, kind, tray, cells, before, after, parent1, parent2, "
                "strength, state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        q.Bind(1, g_clock());
        q.Bind(2, std::string(StepKindName(step.kind)));
        q.Bind(3, static_cast<int64_t>(step.tray));
        q.Bind(4, PackCells(step.cells));
        // A NULL here is what marks a tray's first state: Move refuses to undo such a step and
        // StepsToUndo counts only the steps after it.
        if (step.before.empty()) {
            q.BindNull(5);
        } else {
            q.Bind(5, PackIds(step.before));
        }
        q.Bind(6, PackIds(step.after));
        // A mutation has one parent.
        if (step.parent1) {
            q.Bind(7, step.parent1);
        } else {
            q.BindNull(7);
        }
        if (step.parent2) {
            q.Bind(8, step.parent2);
        } else {
            q.BindNull(8);
        }
        // Compared with kNoStrength and not with 0, because 0 is the real strength of a sweep. The
        // column's CHECK would refuse -1, while it lets NULL through.
        if (step.strength != kNoStrength) {
            q.Bind(9, static_cast<int64_t>(step.strength));
        } else {
            q.BindNull(9);
        }
        if (!q.Run()) return false;
    }
    // Works on the caller's copy of the tray: cells {3, 7} with after {41, 42} change entries 3
    // and 7 and leave the rest. The tray row below needs the full list, though the step holds only
    // its own cells.
    for (size_t k = 0; k < step.cells.size(); k++) (*trayIds)[step.cells[k]] = step.after[k];
    // The -1 and 0 for file_size and file_hash go only into a new row. For a tray already in the
    // table both keep their values, and just genomes and file_current change.
    Query tray(store,
               "INSERT INTO tray (tray, genomes, file_size, file_hash, file_current) "
               "VALUES (?, ?, -1, 0, 0) "
               "ON CONFLICT (tray) DO UPDATE SET genomes = excluded.genomes, file_current = 0");
    tray.Bind(1, static_cast<int64_t>(step.tray));
    tray.Bind(2, PackIds(*trayIds));
    return tray.Run();
}

// Runs store, which fills in a step, and commits it.
template <typename Fill>
bool Record(HistoryStore& store, int tray, Fill fill) {
    // Must come before fill, which uses the tray number as an index into store.trays.
    if (tray < 0 || tray >= kTrayCount) {
        store.error = "no tray " + std::to_string(tray);
        return false;
    }
    TrimGenomeCache(store);
    // Opened before fill runs, because fill already stores genomes: they and the step's row are
    // committed together, and each early return below leaves without a commit.
    Transaction t(store);
    if (!t.Began()) return false;
    Step step;
    step.tray = tray;
    // A copy, so that store.trays still shows the state before the step while fill reads it, and
    // stays right if the step fails.
    std::vector<int64_t> ids = store.trays[tray];
    if (!fill(&step)) return false;
    // A tray the history has not seen yet starts from this step.
    if (ids.empty()) {
        // A first state must name the whole tray, as there are no earlier ids for the other cells.
        // A paste into a tray the history does not know is therefore refused here.
        if (step.cells.size() != kPlantsPerTray) {
            store.error = "tray " + std::to_string(tray) + " has no first state";
            return false;
        }
        // The zeros only give WriteStep a list of the right length to write into; the step's own
        // ids take their places.
        ids.assign(kPlantsPerTray, 0);
        step.before.clear();
    }
    if (!WriteStep(store, step, &ids) || !t.Commit()) return false;
    // Only after the commit, so memory never runs ahead of the file.
    store.trays[tray] = ids;
    return true;
}

// The callbacks index plants up to kPlantsPerTray, so they call this before their loops.
bool CheckTray(HistoryStore& store, const std::vector<Plant>& plants) {
    if (plants.size() == kPlantsPerTray) return true;
    store.error = "a tray of " + std::to_string(plants.size()) + " plants";
    return false;
}

// The step puts genome id into cell, over what the tray's row holds there (nothing before
// the tray's first state).
void NoteCell(Step* step, int cell, int64_t id, const std::vector<int64_t>& known) {
    step->cells.push_back(cell);
    step->after.push_back(id);
    if (!known.empty()) step->before.push_back(known[cell]);
}

// Fills the step with every cell whose plant differs from what the history holds.
bool AddCells(HistoryStore& store, Step* step, const std::vector<Plant>& plants, bool all) {
    const std::vector<int64_t>& known = store.trays[step->tray];
    for (int k = 0; k < kPlantsPerTray; k++) {
        // A plant the cell already holds is recognised without encoding it.
        if (!all && !known.empty()) {
            const int same = IsGenome(store, known[k], plants[k]);
            if (same < 0) return false;
            if (same) continue;
        }
        const int64_t id = StoreGenome(store, plants[k]);
        if (id == 0) return false;
        if (!all && !known.empty() && known[k] == id) continue;
        NoteCell(step, k, id, known);
    }
    return true;
}

// One side of a step's row; false with *why saying what in it no step can have.
bool ReadStepRow(HistoryStore& store, Query& q, TrayChange* change, std::vector<int64_t>* ids,
                 int idsColumn, std::string* why) {
    change->step = q.Int(0);
    change->kind = StepKindFromName(q.Text(1));
    change->tray = static_cast<int>(q.Int(2));
    const std::vector<unsigned char> cells = q.Blob(3);
    change->cells.assign(cells.begin(), cells.end());
    const std::vector<unsigned char> blob = q.Blob(idsColumn);
    if (!UnpackIds(blob.data(), blob.size(), ids) || ids->size() != change->cells.size()) {
        *why = "its plants do not fit its cells";
        return false;
    }
    if (change->tray < 0 || change->tray >= kTrayCount ||
        store.trays[change->tray].size() != kPlantsPerTray) {
        *why = "it names a tray the history does not hold";
        return false;
    }
    for (int cell : change->cells) {
        if (cell >= kPlantsPerTray) {
            *why = "it names a cell no tray has";
            return false;
        }
    }
    return true;
}

// Moves an album step along the chain: the album takes the entries of one side of it.
bool MoveAlbum(HistoryStore& store, TrayChange* change, StepState newState) {
    Transaction t(store);
    Query state(store, "UPDATE step SET state = ? WHERE id = ?");
    state.Bind(1, static_cast<int64_t>(newState));
    state.Bind(2, change->step);
    if (!t.Began() || !state.Run() ||
        !ApplyAlbumStep(store, change->step, newState == StepState::Done) || !t.Commit()) {
        change->step = 0;
        return false;
    }
    return true;
}

// Moves one step along the chain: its tray takes the ids of one side of the step. A row
// that cannot be a step is passed over, named in change->skipped, and never read again in
// the run; the steps before (after) it are as good as ever, each holding its own cells.
bool Move(HistoryStore& store, TrayChange* change, const char* select, int idsColumn,
          StepState newState) {
    *change = TrayChange();
    store.error.clear();
    std::vector<int64_t> ids;
    std::vector<SkippedStep> skipped;
    {
        Query q(store, select);
        bool found = false;
        while (!found && q.Next()) {
            if (store.skippedSteps.count(q.Int(0))) continue;
            const StepKind kind = StepKindFromName(q.Text(1));
            if (IsAlbumStep(kind)) {
                change->step = q.Int(0);
                change->kind = kind;
                change->tray = kNoTray;
                std::string why;
                found = ReadAlbumStep(store, change->step, &change->albumName,
                                      &change->albumNewName, &why);
                if (found) continue;
                if (why.empty()) {
                    change->step = 0;
                    return false;
                }
                store.skippedSteps.insert(change->step);
                skipped.push_back({change->step, why});
                continue;
            }
            // The first state of a tray: nothing before it.
            if (q.IsNull(idsColumn)) break;
            std::string why;
            found = ReadStepRow(store, q, change, &ids, idsColumn, &why);
            if (found) continue;
            store.skippedSteps.insert(change->step);
            skipped.push_back({change->step, why});
        }
        if (q.Failed()) return false;
        if (!found) {
            *change = TrayChange();
            change->skipped = std::move(skipped);
            return false;
        }
    }
    change->skipped = std::move(skipped);
    const int64_t step = change->step;
    if (IsAlbumStep(change->kind)) return MoveAlbum(store, change, newState);
    change->plants.assign(ids.size(), Plant(Plant::Blank));
    for (size_t k = 0; k < ids.size(); k++) {
        if (!LoadGenome(store, ids[k], &change->plants[k])) {
            change->step = 0;
            return false;
        }
    }
    Transaction t(store);
    std::vector<int64_t> trayIds = store.trays[change->tray];
    for (size_t k = 0; k < ids.size(); k++) trayIds[change->cells[k]] = ids[k];
    Query state(store, "UPDATE step SET state = ? WHERE id = ?");
    state.Bind(1, static_cast<int64_t>(newState));
    state.Bind(2, step);
    Query tray(store, "UPDATE tray SET genomes = ?, file_current = 0 WHERE tray = ?");
    tray.Bind(1, PackIds(trayIds));
    tray.Bind(2, static_cast<int64_t>(change->tray));
    if (!t.Began() || !state.Run() || !tray.Run() || !t.Commit()) {
        change->step = 0;
        return false;
    }
    store.trays[change->tray] = trayIds;
    return true;
}

}  // namespace

const char* StepKindName(StepKind kind) {
    switch (kind) {
        case StepKind::Breed: return "breed";
        case StepKind::Randomise: return "randomise";
        case StepKind::Paste: return "paste";
        case StepKind::File: return "file";
        case StepKind::Mutate: return "mutate";
        case StepKind::Damaged: return "damaged";
        case StepKind::Unread: return "unread";
        case StepKind::Keep: return "keep";
        case StepKind::Rename: return "rename";
        case StepKind::Forget: return "forget";
    }
    return "file";
}

StepKind StepKindFromName(const std::string& name) {
    for (StepKind kind :
         {StepKind::Breed, StepKind::Randomise, StepKind::Paste, StepKind::Mutate,
          StepKind::Damaged, StepKind::Unread, StepKind::Keep, StepKind::Rename, StepKind::Forget})
        if (name == StepKindName(kind)) return kind;
    return StepKind::File;
}

// A null clock brings back the system's.
void SetHistoryClock(HistoryClock clock) {
    g_clock = clock ? clock : SystemClock;
}

int64_t HistoryNow() {
    return g_clock();
}

int64_t WriteAlbumStep(HistoryStore& store, StepKind kind) {
    if (!IsAlbumStep(kind)) {
        store.error = std::string("a step of kind ") + StepKindName(kind) + " has a tray";
        return 0;
    }
    {
        Query drop(store, "UPDATE step SET state = 2 WHERE state = 1");
        if (!drop.Run()) return 0;
    }
    // Empty cells and plants, never NULL: a NULL before is a tray's first state.
    Query q(store,
            "INSERT INTO step (time, kind, tray, cells, before, after, state) "
            "VALUES (?, ?, -1, X'', X'', X'', 0)");
    q.Bind(1, g_clock());
    q.Bind(2, std::string(StepKindName(kind)));
    if (!q.Run()) return 0;
    return sqlite3_last_insert_rowid(store.db);
}

bool RecordBreeding(HistoryStore& store, int tray, const std::vector<Plant>& plants,
                    const Plant& parent1, const Plant& parent2,
                    const std::vector<ChildOrigins>& origins) {
    return Record(store, tray, [&](Step* step) {
        step->kind = StepKind::Breed;
        if (!CheckTray(store, plants)) return false;
        step->parent1 = StoreGenome(store, parent1);
        step->parent2 = StoreGenome(store, parent2);
        if (!step->parent1 || !step->parent2 || !KeepGenomeWhole(store, step->parent1, parent1) ||
            !KeepGenomeWhole(store, step->parent2, parent2))
            return false;
        const std::vector<int64_t>& known = store.trays[tray];
        for (int k = 0; k < kPlantsPerTray; k++) {
            const int64_t id = k < static_cast<int>(origins.size())
                                   ? StoreBredGenome(store, plants[k], step->parent1, parent1,
                                                     step->parent2, parent2, origins[k])
                                   : StoreGenome(store, plants[k]);
            if (id == 0) return false;
            NoteCell(step, k, id, known);
        }
        return true;
    });
}

bool RecordMutation(HistoryStore& store, int tray, const std::vector<Plant>& plants,
                    const Plant& parent, int strength) {
    return Record(store, tray, [&](Step* step) {
        step->kind = StepKind::Mutate;
        step->strength = strength;
        if (!CheckTray(store, plants)) return false;
        step->parent1 = StoreGenome(store, parent);
        if (!step->parent1 || !KeepGenomeWhole(store, step->parent1, parent)) return false;
        const std::vector<int64_t>& known = store.trays[tray];
        for (int k = 0; k < kPlantsPerTray; k++) {
            // Stored as a breeding of the parent with itself, its changed chromosomes marked.
            const int64_t id =
                StoreBredGenome(store, plants[k], step->parent1, parent, step->parent1, parent,
                                MutantOrigins(parent, plants[k]));
            if (id == 0) return false;
            NoteCell(step, k, id, known);
        }
        return true;
    });
}

bool RecordRandomise(HistoryStore& store, int tray, const std::vector<Plant>& plants) {
    return Record(store, tray, [&](Step* step) {
        step->kind = StepKind::Randomise;
        // Passing true skips the comparison with the known plants, so each cell is recorded
        // whether or not it changed.
        return CheckTray(store, plants) && AddCells(store, step, plants, true);
    });
}

bool RecordPaste(HistoryStore& store, int tray, int cell, const Plant& plant) {
    return Record(store, tray, [&](Step* step) {
        step->kind = StepKind::Paste;
        if (cell < 0 || cell >= kPlantsPerTray) {
            store.error = "no cell " + std::to_string(cell);
            return false;
        }
        const int64_t id = StoreGenome(store, plant);
        if (id == 0) return false;
        NoteCell(step, cell, id, store.trays[tray]);
        return true;
    });
}

bool RecordTrayArrival(HistoryStore& store, int tray, StepKind kind,
                       const std::vector<Plant>& plants) {
    // Record knows only success and failure, so this flag carries the third outcome out of the
    // callback: nothing differed and no step is needed.
    bool unchanged = false;
    const bool recorded = Record(store, tray, [&](Step* step) {
        step->kind = kind;
        if (!CheckTray(store, plants) || !AddCells(store, step, plants, false)) return false;
        // Returning false here keeps Record from reaching WriteStep. No empty step is written, and
        // the undone steps can still be redone.
        if (step->cells.empty()) {
            unchanged = true;
            store.error = "unchanged";
            return false;
        }
        return true;
    });
    if (unchanged) store.error.clear();
    return recorded || unchanged;
}

bool UndoStep(HistoryStore& store, TrayChange* change) {
    return Move(store, change,
                "SELECT id, kind, tray, cells, before, after FROM step WHERE state = 0 "
                "ORDER BY id DESC",
                4, StepState::Undone);
}

bool RedoStep(HistoryStore& store, TrayChange* change) {
    return Move(store, change,
                "SELECT id, kind, tray, cells, before, after FROM step WHERE state = 1 "
                "ORDER BY id",
                5, StepState::Done);
}

namespace {

int CountOf(HistoryStore& store, const char* sql, int64_t id = 0) {
    Query q(store, sql);
    q.Bind(1, id);
    return q.Next() ? static_cast<int>(q.Int(0)) : -1;
}

// The steps that pass a test, leaving out those undo and redo pass over: sql counts the
// steps that pass, one, the same for the step numbered ?.
int CountMovable(HistoryStore& store, const char* all, const char* one) {
    int count = CountOf(store, all);
    for (int64_t id : store.skippedSteps) {
        if (count < 0) break;
        const int skipped = CountOf(store, one, id);
        count = skipped < 0 ? -1 : count - skipped;
    }
    return count;
}

}  // namespace

// Undo stops at the newest first state still done: nothing before it to go back to.
int StepsToUndo(HistoryStore& store) {
    return CountMovable(
        store,
        "SELECT COUNT(*) FROM step WHERE state = 0 AND id > "
        "(SELECT COALESCE(MAX(id), 0) FROM step WHERE state = 0 AND before IS NULL)",
        "SELECT COUNT(*) FROM step WHERE id = ? AND state = 0 AND id > "
        "(SELECT COALESCE(MAX(id), 0) FROM step WHERE state = 0 AND before IS NULL)");
}

int StepsToRedo(HistoryStore& store) {
    return CountMovable(store, "SELECT COUNT(*) FROM step WHERE state = 1",
                        "SELECT COUNT(*) FROM step WHERE id = ? AND state = 1");
}

int StepCount(HistoryStore& store) {
    return CountOf(store, "SELECT COUNT(*) FROM step");
}

namespace {

// Step ids in order from the first (or, going down, from the last) until the table's pages
// stop being readable; false when they stopped early. Ids are read without the rows.
bool StepIds(HistoryStore& store, bool down, int64_t above, std::vector<int64_t>* ids) {
    // The bound is exclusive and used only going down, where it keeps the second pass from listing
    // again what the first one found.
    Query q(store, down ? "SELECT id FROM step WHERE id > ? ORDER BY id DESC"
                        : "SELECT id FROM step ORDER BY id");
    if (down) q.Bind(1, above);
    while (q.Next()) ids->push_back(q.Int(0));
    return !q.Failed();
}

// One step's row, or false with store.error saying why it cannot be taken as a step.
bool ReadSummary(HistoryStore& store, int64_t id, StepSummary* s) {
    Query q(store,
            store.schemaVersion >= 2
                ? "SELECT id, time, kind, tray, cells, before IS NULL, state, parent1, parent2, "
                  "before, after, strength FROM step WHERE id = ?"
                : "SELECT id, time, kind, tray, cells, before IS NULL, state, parent1, parent2, "
                  "before, after, NULL FROM step WHERE id = ?");
    q.Bind(1, id);
    if (!q.Next()) {
        if (!q.Failed()) store.error = "it is gone";
        return false;
    }
    s->id = q.Int(0);
    s->time = q.Int(1);
    s->kind = StepKindFromName(q.Text(2));
    s->tray = static_cast<int>(q.Int(3));
    const std::vector<unsigned char> cells = q.Blob(4);
    s->cells.assign(cells.begin(), cells.end());
    s->first = q.Int(5) != 0;
    const int64_t state = q.Int(6);
    s->state = static_cast<StepState>(state);
    s->parent1 = q.Int(7);
    s->parent2 = q.Int(8);
    // The plants are only told, never rebuilt from here: a list that does not fit the
    // cells is left empty rather than refusing the step.
    for (auto [column, ids] : {std::pair{9, &s->before}, std::pair{10, &s->after}}) {
        const std::vector<unsigned char> blob = q.Blob(column);
        if (!UnpackIds(blob.data(), blob.size(), ids) || ids->size() != s->cells.size())
            ids->clear();
    }
    s->strength = q.IsNull(11) ? kNoStrength : static_cast<int>(q.Int(11));
    if (IsAlbumStep(s->kind)) {
        if (s->tray != kNoTray || !s->cells.empty() || state < 0 || state > 2) {
            store.error = "its values are not a step's";
            return false;
        }
        std::string why;
        if (ReadAlbumStep(store, s->id, &s->albumName, &s->albumNewName, &why)) return true;
        if (!why.empty()) store.error = why;
        return false;
    }
    bool cellsFit = !s->cells.empty();
    for (int cell : s->cells) cellsFit = cellsFit && cell < kPlantsPerTray;
    if (s->tray < 0 || s->tray >= kTrayCount || state < 0 || state > 2 || !cellsFit) {
        store.error = "its values are not a step's";
        return false;
    }
    return true;
}

}  // namespace

bool ListSteps(HistoryStore& store, std::vector<StepSummary>* steps,
               std::vector<std::string>* skipped) {
    steps->clear();
    std::vector<int64_t> ids;
    if (!StepIds(store, false, 0, &ids)) {
        // A damaged page hides the steps from there on: those after it are read from the end.
        const std::string error = store.error;
        if (!skipped) return false;
        std::vector<int64_t> later;
        StepIds(store, true, ids.empty() ? 0 : ids.back(), &later);
        // Read from neither end, the table itself is lost, not some of its steps.
        if (ids.empty() && later.empty()) {
            store.error = error;
            return false;
        }
        std::string which = "every step";
        if (!ids.empty()) {
            which = "the steps after " + std::to_string(ids.back());
            if (!later.empty()) which += " and before " + std::to_string(later.back());
        } else if (!later.empty()) {
            which = "the steps before " + std::to_string(later.back());
        }
        skipped->push_back(which + ": " + error);
        ids.insert(ids.end(), later.rbegin(), later.rend());
    }
    for (int64_t id : ids) {
        StepSummary s;
        if (ReadSummary(store, id, &s)) {
            steps->push_back(std::move(s));
        } else if (skipped) {
            skipped->push_back("step " + std::to_string(id) + ": " + store.error);
        } else {
            return false;
        }
    }
    return true;
}
