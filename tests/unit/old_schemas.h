// Files of older history schemas, made from a file of today's: the SQL that takes its tables
// back, and a connection of its own to run it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

inline void ExecOn(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The tables as version 1 made them: no mutations, no strengths, no settings, no album.
constexpr char kBackToVersion1[] =
    "CREATE TABLE step_1("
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
    "INSERT INTO step_1 SELECT id, time, kind, tray, cells, before, after, parent1, parent2, "
    "  state FROM step;"
    "DROP TABLE step;"
    "ALTER TABLE step_1 RENAME TO step;"
    "CREATE INDEX step_by_state ON step(state, id);"
    "DROP TABLE setting;"
    "DROP TABLE album;"
    "DROP TABLE album_step;"
    "PRAGMA user_version = 1;";

// The tables as version 2 made them: no damaged or unread steps, no settings, no album.
constexpr char kBackToVersion2[] =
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
    "INSERT INTO step_2 SELECT id, time, kind, tray, cells, before, after, parent1, parent2, "
    "  state, strength FROM step;"
    "DROP TABLE step;"
    "ALTER TABLE step_2 RENAME TO step;"
    "CREATE INDEX step_by_state ON step(state, id);"
    "DROP TABLE setting;"
    "DROP TABLE album;"
    "DROP TABLE album_step;"
    "PRAGMA user_version = 2;";

// The tables as version 3 made them: no album, no album steps.
constexpr char kBackToVersion3[] =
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
    "INSERT INTO step_3 SELECT id, time, kind, tray, cells, before, after, parent1, parent2, "
    "  state, strength FROM step;"
    "DROP TABLE step;"
    "ALTER TABLE step_3 RENAME TO step;"
    "CREATE INDEX step_by_state ON step(state, id);"
    "DROP TABLE album;"
    "DROP TABLE album_step;"
    "PRAGMA user_version = 3;";
