// Prepared statements of the history, reused between calls and reset after each use.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "history/history_store.h"

// One use of a cached statement; the bindings and the cursor are reset when it ends.
class Query {
public:
    Query(HistoryStore& store, const char* sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool Ready() const { return statement != nullptr; }
    void Bind(int index, int64_t value);
    void Bind(int index, const std::vector<unsigned char>& blob);
    void Bind(int index, const std::string& text);
    void BindNull(int index);
    // True with a row to read; false when done or failed (Failed() tells which).
    bool Next();
    // Runs a statement that returns no rows; false with store.error set on failure.
    bool Run();
    bool Failed() const { return failed; }

    int64_t Int(int column) const;
    bool IsNull(int column) const;
    std::vector<unsigned char> Blob(int column) const;
    std::string Text(int column) const;

private:
    HistoryStore& store;
    sqlite3_stmt* statement = nullptr;
    bool failed = false;
};

// Runs SQL with no parameters; false with store.error set on failure.
bool ExecSql(HistoryStore& store, const char* sql);

// A transaction that rolls back unless committed; a failed commit rolls back as well. Made
// inside another, it is a savepoint of it: what it commits becomes durable with the outer one.
class Transaction {
public:
    explicit Transaction(HistoryStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Began() const { return began; }
    bool Commit();

private:
    HistoryStore& store;
    bool began = false;
    bool done = false;
    bool nested = false;
};
