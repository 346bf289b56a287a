// The history's schema: its version, the migrations up to it, and the test that a file is ours.
#pragma once

#include <string>

#include "history/history_store.h"

// "PlBr": marks a history file among other SQLite files.
constexpr int kHistoryApplicationId = 0x506C4272;
// PRAGMA user_version of the schema this program writes.
constexpr int kHistorySchemaVersion = 4;
// The first schema with the album (album.h).
constexpr int kAlbumSince = 4;

// Brings an empty database or one of an older version up to kHistorySchemaVersion, in one
// transaction; false with *reason set when the file is not a history this program knows.
bool MigrateHistory(HistoryStore& store, std::string* reason);

// False with *reason set when the open file is not a readable history of this version or an
// older one; sets store.schemaVersion to its version. Only a file of this version is written.
bool CheckHistorySchema(HistoryStore& store, std::string* reason);
