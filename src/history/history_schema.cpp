// The history's schema: the migrations from an empty file up to its version, and its checks.
#include "history/history_schema.h"

#include "history/sql_statement.h"

namespace {

// Migration v brings a database of user_version v to v + 1. Each is kept as it was first
// released, so every older history can still be brought up step by step.
const char* const kMigrations[kHistorySchemaVersion] = {
    // 0 -> 1: the first schema.
    "CREATE TABLE genome("
    "  id INTEGER PRIMARY KEY,"
    "  hash INTEGER NOT NULL,"
    "  chromosomes BLOB,"
    "  parent1 INTEGER,"
    "  parent2 INTEGER,"
    "  origins BLOB,"
    "  fresh BLOB,"
    "  CHECK ((chromosomes IS NULL) = (parent1 IS NOT NULL AND parent2 IS NOT NULL)));"
    "CREATE INDEX genome_by_hash ON genome(hash);"
    "CREATE TABLE whole("
    "  genome INTEGER PRIMARY KEY REFERENCES genome(id),"
    "  chromosomes BLOB NOT NULL);"
    "CREATE TABLE step("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind IN ('breed', 'randomise', 'paste', 'file')),"
    "  tray INTEGER NOT NULL CHECK (tray BETWEEN 0 AND 9),"
    "  cells BLOB NOT NULL,"
    "  before BLOB,"
    "  after BLOB NOT NULL,"
    "  parent1 INTEGER,"
    "  parent2 INTEGER,"
    "  state INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2)));"
    "CREATE INDEX step_by_state ON step(state, id);"
    "CREATE TABLE tray("
    "  tray INTEGER PRIMARY KEY CHECK (tray BETWEEN 0 AND 9),"
    "  genomes BLOB NOT NULL,"
    "  file_size INTEGER NOT NULL,"
    "  file_hash INTEGER NOT NULL,"
    "  file_current INTEGER NOT NULL);",
    // 1 -> 2: mutation. A step of kind 'mutate' has one parent and a strength; SQLite cannot
    // widen a CHECK in place, so the step table is copied into one that allows them.
    "CREATE TABLE step_2("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind IN ('breed', 'randomise', 'paste', 'file', 'mutate')),"
    "  tray INTEGER NOT NULL CHECK (tray BETWEEN 0 AND 9),"
    "  cells BLOB NOT NULL,"
    "  before BLOB,"
    "  after BLOB NOT NULL,"
    "  parent1 INTEGER,"
    "  parent2 INTEGER,"
    "  state INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2)),"
    "  strength INTEGER CHECK (strength BETWEEN 0 AND 9));"
    "INSERT INTO step_2 (id, time, kind, tray, cells, before, after, parent1, parent2, state)"
    "  SELECT id, time, kind, tray, cells, before, after, parent1, parent2, state FROM step;"
    "DROP TABLE step;"
    "ALTER TABLE step_2 RENAME TO step;"
    "CREATE INDEX step_by_state ON step(state, id);",
    // 2 -> 3: a tray given new plants for a file it could not take in is a step of its own
    // kind ('damaged': no tray, 'unread': not readable), copied as for 2; and the settings
    // one run hands the next.
    "CREATE TABLE step_3("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind IN ('breed', 'randomise', 'paste', 'file', 'mutate',"
    "                                     'damaged', 'unread')),"
    "  tray INTEGER NOT NULL CHECK (tray BETWEEN 0 AND 9),"
    "  cells BLOB NOT NULL,"
    "  before BLOB,"
    "  after BLOB NOT NULL,"
    "  parent1 INTEGER,"
    "  parent2 INTEGER,"
    "  state INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2)),"
    "  strength INTEGER CHECK (strength BETWEEN 0 AND 9));"
    "INSERT INTO step_3 (id, time, kind, tray, cells, before, after, parent1, parent2, state,"
    "                    strength)"
    "  SELECT id, time, kind, tray, cells, before, after, parent1, parent2, state, strength"
    "  FROM step;"
    "DROP TABLE step;"
    "ALTER TABLE step_3 RENAME TO step;"
    "CREATE INDEX step_by_state ON step(state, id);"
    "CREATE TABLE setting("
    "  name TEXT PRIMARY KEY,"
    "  value INTEGER NOT NULL);",
    // 3 -> 4: the album. Keeping, renaming and forgetting are steps with no tray (-1), copied
    // as for 2; what each took away and put in place is its album_step row.
    "CREATE TABLE step_4("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind IN ('breed', 'randomise', 'paste', 'file', 'mutate',"
    "                                     'damaged', 'unread', 'keep', 'rename', 'forget')),"
    "  tray INTEGER NOT NULL CHECK (tray BETWEEN -1 AND 9),"
    "  cells BLOB NOT NULL,"
    "  before BLOB,"
    "  after BLOB NOT NULL,"
    "  parent1 INTEGER,"
    "  parent2 INTEGER,"
    "  state INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2)),"
    "  strength INTEGER CHECK (strength BETWEEN 0 AND 9),"
    "  CHECK ((tray = -1) = (kind IN ('keep', 'rename', 'forget'))));"
    "INSERT INTO step_4 (id, time, kind, tray, cells, before, after, parent1, parent2, state,"
    "                    strength)"
    "  SELECT id, time, kind, tray, cells, before, after, parent1, parent2, state, strength"
    "  FROM step;"
    "DROP TABLE step;"
    "ALTER TABLE step_4 RENAME TO step;"
    "CREATE INDEX step_by_state ON step(state, id);"
    "CREATE TABLE album("
    "  name TEXT PRIMARY KEY,"
    "  genome INTEGER NOT NULL REFERENCES genome(id),"
    "  kept INTEGER NOT NULL,"
    "  tray INTEGER CHECK (tray BETWEEN 0 AND 9),"
    "  cell INTEGER CHECK (cell BETWEEN 0 AND 69),"
    "  CHECK ((tray IS NULL) = (cell IS NULL)));"
    "CREATE INDEX album_by_time ON album(kept);"
    "CREATE TABLE album_step("
    "  step INTEGER PRIMARY KEY REFERENCES step(id),"
    "  before_name TEXT NOT NULL,"
    "  before_genome INTEGER REFERENCES genome(id),"
    "  before_kept INTEGER,"
    "  before_tray INTEGER,"
    "  before_cell INTEGER,"
    "  after_name TEXT NOT NULL,"
    "  after_genome INTEGER REFERENCES genome(id),"
    "  after_kept INTEGER,"
    "  after_tray INTEGER,"
    "  after_cell INTEGER);",
};

bool PragmaInt(HistoryStore& store, const char* sql, int* value) {
    Query q(store, sql);
    if (!q.Next()) {
        if (!q.Failed()) store.error = "no value";
        return false;
    }
    *value = static_cast<int>(q.Int(0));
    return true;
}

bool SchemaIsEmpty(HistoryStore& store, bool* empty) {
    Query q(store, "SELECT count(*) FROM sqlite_master");
    if (!q.Next()) return false;
    *empty = q.Int(0) == 0;
    return true;
}

}  // namespace

bool CheckHistorySchema(HistoryStore& store, std::string* reason) {
    int application = 0, version = 0;
    if (!PragmaInt(store, "PRAGMA application_id", &application) ||
        !PragmaInt(store, "PRAGMA user_version", &version)) {
        *reason = store.error;
        return false;
    }
    if (application != kHistoryApplicationId) {
        *reason = "not a plant history (an SQLite file of another program)";
        return false;
    }
    if (version > kHistorySchemaVersion) {
        *reason = "written by a newer version (schema " + std::to_string(version) +
                  ", this one knows " + std::to_string(kHistorySchemaVersion) + ")";
        return false;
    }
    if (version < 1) {
        *reason = "a schema this program does not know (version " + std::to_string(version) + ")";
        return false;
    }
    // Every column this program reads must be there, as far as the file's version has them.
    struct Probe {
        int since;
        const char* sql;
    };
    static const Probe kProbes[] = {
        {1, "SELECT id, hash, chromosomes, parent1, parent2, origins, fresh FROM genome LIMIT 0"},
        {1,
         "SELECT id, time, kind, tray, cells, before, after, parent1, parent2, state FROM step "
         "LIMIT 0"},
        {2, "SELECT strength FROM step LIMIT 0"},
        {3, "SELECT name, value FROM setting LIMIT 0"},
        {4, "SELECT name, genome, kept, tray, cell FROM album LIMIT 0"},
        {4,
         "SELECT step, before_name, before_genome, before_kept, before_tray, before_cell, "
         "after_name, after_genome, after_kept, after_tray, after_cell FROM album_step LIMIT 0"},
        {1, "SELECT tray, genomes, file_size, file_hash, file_current FROM tray LIMIT 0"},
        {1, "SELECT genome, chromosomes FROM whole LIMIT 0"},
    };
    for (const Probe& probe : kProbes) {
        if (version < probe.since) continue;
        Query q(store, probe.sql);
        if (!q.Run()) {
            *reason = "a schema this program does not know: " + store.error;
            return false;
        }
    }
    store.schemaVersion = version;
    return true;
}

bool MigrateHistory(HistoryStore& store, std::string* reason) {
    int application = 0, version = 0;
    bool empty = false;
    if (!PragmaInt(store, "PRAGMA application_id", &application) ||
        !PragmaInt(store, "PRAGMA user_version", &version) || !SchemaIsEmpty(store, &empty)) {
        *reason = store.error;
        return false;
    }
    if (application == 0 && version == 0 && empty) {
        // A new file: made ours in the same transaction as its first schema.
    } else if (application != kHistoryApplicationId) {
        *reason = "not a plant history (an SQLite file of another program)";
        return false;
    }
    // A file of this version or an older one is checked whole before anything is written to it.
    if (version > 0 && !CheckHistorySchema(store, reason)) return false;
    // A log of its own lets readers look while the program writes; only now is the file
    // known to be a history, for setting it writes the file's header.
    if (!ExecSql(store, "PRAGMA journal_mode = WAL")) {
        *reason = store.error;
        return false;
    }
    if (version < kHistorySchemaVersion) {
        Transaction t(store);
        if (!t.Began()) {
            *reason = store.error;
            return false;
        }
        for (int v = version; v < kHistorySchemaVersion; v++) {
            if (!ExecSql(store, kMigrations[v])) {
                *reason =
                    "migration to schema " + std::to_string(v + 1) + " failed: " + store.error;
                return false;
            }
        }
        const std::string set = "PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
                                "; PRAGMA user_version = " + std::to_string(kHistorySchemaVersion);
        if (!ExecSql(store, set.c_str()) || !t.Commit()) {
            *reason = store.error;
            return false;
        }
    }
    return CheckHistorySchema(store, reason);
}
