// Opening the history at start-up, recording each step as it is made, and undo and redo.
#include "history_commands.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "history_steps.h"
#include "history_store.h"
#include "tray_reconcile.h"

namespace {

// Ties the trays in App to the history store through app.history, which is null whenever the
// history is off. OpenHistory sets the store up and reconciles it with the trays, and CloseHistory
// ends it; in between, a recording function writes down a tray as it stands at the call, and
// UndoOrRedo carries a stored change back into a tray. A store error goes to HistoryFailed, which
// turns the history off, so the functions that use it test the pointer first.
constexpr char kHistoryKeptAside[] =
    "%s could not be used (%s): kept as %s; a new history begins\n";
constexpr char kHistoryUnavailable[] = "The history is off for this run: %s: %s\n";
constexpr char kHistoryInMemory[] =
    "%s cannot be opened (%s): this run keeps its history in memory\n";

// A history that fails is closed for the rest of the run, with one line saying why; the
// trays carry on as they are.
void HistoryFailed(App& app, const char* what) {
    // The error text lives in the store, so it is printed before the store is closed and deleted.
    std::fprintf(stderr, kHistoryUnavailable, what, app.history->error.c_str());
    CloseHistoryStore(app.history);
    delete app.history;
    app.history = nullptr;
}

}  // namespace

void OpenHistory(App& app) {
    const bool onDisk = app.saveFolder;
    const std::string path = onDisk ? kHistoryFileName : kMemoryHistory;
    std::unique_ptr<HistoryStore> store = std::make_unique<HistoryStore>();
    std::string aside, reason;
    const bool opened = OpenOrReplaceHistory(path, store.get(), &aside, &reason);
    // A replaced history is reported even when the open succeeded, since the run then goes on with
    // a new one.
    if (!aside.empty())
        std::fprintf(stderr, kHistoryKeptAside, path.c_str(), reason.c_str(), aside.c_str());
    if (!opened) {
        // The run still has undo and pedigrees, in memory, and the file is left alone.
        std::fprintf(stderr, kHistoryInMemory, path.c_str(), store->error.c_str());
        // If memory fails too, app.history is not set here and the unique_ptr frees the store.
        if (!OpenHistoryStore(kMemoryHistory, store.get())) return;
    }
    TrayFileState files[kTrayCount];
    if (onDisk)
        for (int t = 0; t < kTrayCount; t++) files[t] = ReadTrayFileState(TrayFileName(t));
    // Ownership passes to app before reconciling, because HistoryFailed closes and deletes
    // app.history.
    app.history = store.release();
    if (!ReconcileTrays(*app.history, app.trays, files)) HistoryFailed(app, "start-up");
}

void CloseHistory(App& app) {
    if (!app.history) return;
    // A history in memory skips the tray files. When recording them fails, HistoryFailed has
    // already deleted the store, hence the return before the close below.
    if (app.history->path != kMemoryHistory && !RecordTrayFiles(*app.history, app.trays)) {
        HistoryFailed(app, "the tray files");
        return;
    }
    CloseHistoryStore(app.history);
    delete app.history;
    app.history = nullptr;
}

void RecordBreedingStep(App& app, const Plant& parent1, const Plant& parent2,
                        const std::vector<ChildOrigins>& origins) {
    if (!app.history) return;
    if (!RecordBreeding(*app.history, app.destinationTray, app.trays[app.destinationTray].plants,
                        parent1, parent2, origins))
        return HistoryFailed(app, "a breeding");
    FoldHistoryLog(*app.history);
}

void RecordRandomiseStep(App& app) {
    if (!app.history) return;
    if (!RecordRandomise(*app.history, app.destinationTray, app.trays[app.destinationTray].plants))
        return HistoryFailed(app, "a refill");
    FoldHistoryLog(*app.history);
}

// Unlike a breeding or a refill, a paste is recorded for the current tray, not the destination
// tray.
void RecordPasteStep(App& app, Cell cell) {
    if (!app.history) return;
    const PlantTray& tray = app.trays[app.currentTray];
    // A cell outside the grid is moved to its nearest edge, so column -1 of row 2 is recorded as
    // index 0 + 2 * kColumns.
    const int column = std::clamp(cell.column, 0, kColumns - 1);
    const int row = std::clamp(cell.row, 0, kRows - 1);
    if (!RecordPaste(*app.history, app.currentTray, column + row * kColumns,
                     tray.GetPlant(column, row)))
        return HistoryFailed(app, "a paste");
    FoldHistoryLog(*app.history);
}

void UndoOrRedo(App& app) {
    // Cleared even with the history off, so the same press is not taken again by a later pass.
    key[KEY_U] = 0;
    if (!app.history) return;
    const bool redo = key[KEY_LSHIFT] || key[KEY_RSHIFT];
    TrayChange change;
    if (!(redo ? RedoStep(*app.history, &change) : UndoStep(*app.history, &change))) {
        // A step that fails with an empty error is not treated as a failure: the history stays
        // open and the trays are untouched.
        if (!app.history->error.empty()) HistoryFailed(app, redo ? "a redo" : "an undo");
        return;
    }
    FoldHistoryLog(*app.history);
    PlantTray& tray = app.trays[change.tray];
    // cells and plants run in parallel: plants[k] belongs in the tray at index cells[k].
    for (size_t k = 0; k < change.cells.size(); k++)
        tray.plants[change.cells[k]] = change.plants[k];
    app.currentTray = change.tray;
    TrayRedraw(app);
}
