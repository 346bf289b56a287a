// Helpers for the history tests: trays of random plants, a history that knows them, and a
// breeding recorded as the program records one.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "history/genome_codec.h"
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

// One blob of the history's file (sql with id bound), read with a connection of its own.
inline std::vector<unsigned char> HistoryBlob(const std::string& path, const char* sql,
                                              int64_t id) {
    sqlite3* db = nullptr;
    std::vector<unsigned char> blob;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(s, 1, id);
        if (sqlite3_step(s) == SQLITE_ROW) {
            const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
            blob.assign(data, data + sqlite3_column_bytes(s, 0));
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return blob;
}

// Changes one row of the history's file as another process would: sql with the blob (when
// given) and then id bound.
inline void ChangeHistory(const std::string& path, const char* sql, int64_t id,
                          const std::vector<unsigned char>* blob = nullptr) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    int at = 1;
    if (blob) sqlite3_bind_blob(s, at++, blob->data(), static_cast<int>(blob->size()), nullptr);
    sqlite3_bind_int64(s, at, id);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Bit rot: flips the lowest bit of a blob's second byte, inside the first chromosome's first
// float, so the bytes still read as 64 chromosomes, of another plant.
inline void FlipHistoryBit(const std::string& path, const char* select, const char* update,
                           int64_t id) {
    std::vector<unsigned char> blob = HistoryBlob(path, select, id);
    ASSERT_GE(blob.size(), 2u);
    blob[1] ^= 1;
    ChangeHistory(path, update, id, &blob);
}

// The genome ids in one side ("before" or "after") of a step.
inline std::vector<int64_t> StepGenomes(const std::string& path, int64_t step, const char* side) {
    const std::string sql = std::string("SELECT ") + side + " FROM step WHERE id = ?";
    const std::vector<unsigned char> blob = HistoryBlob(path, sql.c_str(), step);
    std::vector<int64_t> ids;
    EXPECT_TRUE(UnpackIds(blob.data(), blob.size(), &ids));
    return ids;
}

// A migration keeps every step as it was: the same rows, in the same states.
inline void ExpectSameSteps(const std::vector<StepSummary>& after,
                            const std::vector<StepSummary>& before) {
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(after[k].id, before[k].id);
        EXPECT_EQ(after[k].time, before[k].time);
        EXPECT_EQ(after[k].kind, before[k].kind);
        EXPECT_EQ(after[k].tray, before[k].tray);
        EXPECT_EQ(after[k].state, before[k].state);
        EXPECT_EQ(after[k].strength, before[k].strength);
        EXPECT_EQ(after[k].parent1, before[k].parent1);
        EXPECT_EQ(after[k].parent2, before[k].parent2);
        EXPECT_EQ(after[k].cells, before[k].cells);
        EXPECT_EQ(after[k].before, before[k].before);
        EXPECT_EQ(after[k].after, before[k].after);
    }
}

inline void Apply(const TrayChange& change, TenTrays* trays) {
    for (size_t k = 0; k < change.cells.size(); k++)
        trays->trays[change.tray].plants[change.cells[k]] = change.plants[k];
}
