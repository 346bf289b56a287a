// Writes a Save folder's history whose steps end in a long run of dropped ones, as undoing
// many pastes and then making a new step leaves it: dropped-steps FOLDER COUNT.
#include <allegro.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "history/history_steps.h"
#include "history/history_store.h"
#include "trays/plant_tray.h"

namespace {

bool Fail(const HistoryStore& store, const char* what) {
    std::fprintf(stderr, "dropped-steps: %s: %s\n", what, store.error.c_str());
    return false;
}

bool Write(const std::string& path, long count) {
    HistoryStore store;
    if (!OpenHistoryStore(path, &store)) return Fail(store, "cannot open the history");
    srand(1);
    PlantTray trays[kTrayCount];
    for (int t = 0; t < kTrayCount; t++)
        if (!RecordTrayArrival(store, t, StepKind::File, trays[t].plants))
            return Fail(store, "cannot record a tray");
    // Each paste copies a plant of tray 0 into the next cell of tray 1.
    if (!RecordPaste(store, 1, 0, trays[0].plants[5])) return Fail(store, "cannot paste");
    // The paste's row, copied into the run: the cells walk across tray 1, so that each step
    // of the run finds its plant in the cell the one before it pasted into.
    const std::string sql =
        "BEGIN;"
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " +
        std::to_string(count - 1) +
        ") INSERT INTO step (time, kind, tray, cells, before, after, parent1, parent2, state, "
        "strength) SELECT s.time, s.kind, s.tray, CAST(char(k % 69 + 1) AS BLOB), s.before, "
        "s.after, s.parent1, s.parent2, 2, s.strength FROM n, step s WHERE s.id = "
        "(SELECT MAX(id) FROM step);"
        "UPDATE step SET state = 2 WHERE id = (SELECT MIN(id) FROM step WHERE kind = 'paste');"
        "COMMIT;";
    char* error = nullptr;
    if (sqlite3_exec(store.db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "dropped-steps: cannot write the run: %s\n", error);
        sqlite3_free(error);
        return false;
    }
    // The step that dropped them.
    if (!RecordPaste(store, 2, 0, trays[0].plants[6])) return Fail(store, "cannot paste");
    CloseHistoryStore(&store);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atol(argv[2]) < 2) {
        std::fprintf(stderr, "usage: dropped-steps FOLDER COUNT (at least 2)\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    return Write(std::string(argv[1]) + "/History.db", std::atol(argv[2])) ? 0 : 1;
}
