// Helpers for the history tests: trays of random plants, a history that knows them, and a
// breeding recorded as the program records one.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "history/history_steps.h"
#include "history/history_store.h"
#include "history/tray_reconcile.h"
#include "plants/breeding.h"
#include "plants/random_source.h"
#include "trays/plant_tray.h"
#include "trays/tray_breeding.h"
#include "trays/tray_mutation.h"

// Ten trays of random plants from a fixed seed.
struct TenTrays {
    PlantTray trays[kTrayCount];
};

inline std::unique_ptr<TenTrays> MakeTrays(unsigned seed) {
    srand(seed);
    return std::make_unique<TenTrays>();
}

// Opens the history at path and brings it into agreement with trays whose files are
// as files says (all missing when not given).
inline void StartHistory(HistoryStore* store, const std::string& path, TenTrays* trays,
                         const TrayFileState* files = nullptr) {
    ASSERT_TRUE(OpenHistoryStore(path, store)) << store->error;
    TrayFileState none[kTrayCount];
    ASSERT_TRUE(ReconcileTrays(*store, trays->trays, files ? files : none)) << store->error;
}

// Breeds cells cell1 and cell2 (column + 10 * row) of tray source into tray destination,
// the parents put back at their cells, and records it as the program does.
inline void BreedAndRecord(HistoryStore& store, TenTrays* trays, int source, int destination,
                           int cell1 = 0, int cell2 = 1) {
    const Plant parent1 = trays->trays[source].plants[cell1];
    const Plant parent2 = trays->trays[source].plants[cell2];
    std::vector<ChildOrigins> origins;
    BreedIntoTray(trays->trays[destination], parent1, cell1 % kColumns, cell1 / kColumns, parent2,
                  cell2 % kColumns, cell2 / kColumns, {}, &origins);
    ASSERT_TRUE(RecordBreeding(store, destination, trays->trays[destination].plants, parent1,
                               parent2, origins))
        << store.error;
}

// Mutates cell `cell` of tray source into tray destination at the strength, the parent put
// back at its cell, and records it as the program does.
inline void MutateAndRecord(HistoryStore& store, TenTrays* trays, int source, int destination,
                            int cell, int strength) {
    const Plant parent = trays->trays[source].plants[cell];
    MutateIntoTray(trays->trays[destination], parent, cell % kColumns, cell / kColumns,
                   EvenStrengths(strength), kw_crt_source, 600, 32);
    ASSERT_TRUE(
        RecordMutation(store, destination, trays->trays[destination].plants, parent, strength))
        << store.error;
}

// One number from an SQL query over the history's file, read with a connection of its own.
inline long long CountIn(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            value = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

inline void Apply(const TrayChange& change, TenTrays* trays) {
    for (size_t k = 0; k < change.cells.size(); k++)
        trays->trays[change.tray].plants[change.cells[k]] = change.plants[k];
}
