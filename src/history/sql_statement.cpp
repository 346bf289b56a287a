// Cached prepared statements and transactions over the history's connection.
#include "history/sql_statement.h"

static void SetError(HistoryStore& store) {
    store.error = sqlite3_errmsg(store.db);
    store.errorCode = sqlite3_extended_errcode(store.db);
}

// The statement belongs to the store's cache and outlives this object. Two live queries with the
// same SQL would share one cursor and one set of bindings, so the first must end before the second
// starts.
Query::Query(HistoryStore& history, const char* sql) : store(history) {
    if (!store.db) {
        store.error = "the history is not open";
        failed = true;
        return;
    }
    auto found = store.statements.find(sql);
    if (found != store.statements.end()) {
        statement = found->second;
        return;
    }
    if (sqlite3_prepare_v2(store.db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        SetError(store);
        statement = nullptr;
        failed = true;
        return;
    }
    store.statements[sql] = statement;
}

Query::~Query() {
    if (!statement) return;
    // The reset ends a SELECT left before its last row, which would otherwise hold its read lock.
    // It keeps the bindings, so these are cleared separately.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void Query::Bind(int index, int64_t value) {
    if (statement) sqlite3_bind_int64(statement, index, value);
}

void Query::Bind(int index, const std::vector<unsigned char>& blob) {
    // An empty blob is still a blob, never NULL.
    static const unsigned char empty = 0;
    // An empty vector's data() may be null, which SQLite would bind as NULL. SQLITE_TRANSIENT has
    // SQLite copy the bytes, so the caller's vector may go before the statement runs.
    if (statement)
        sqlite3_bind_blob(statement, index, blob.empty() ? &empty : blob.data(),
                          static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

void Query::Bind(int index, const std::string& text) {
    if (statement)
        sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
}

void Query::BindNull(int index) {
    if (statement) sqlite3_bind_null(statement, index);
}

bool Query::Next() {
    if (!statement) return false;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        SetError(store);
        failed = true;
    }
    return false;
}

bool Query::Run() {
    Next();
    // The flag may have been set by the constructor, so a statement that could not be prepared
    // also fails here.
    return !failed;
}

int64_t Query::Int(int column) const {
    return sqlite3_column_int64(statement, column);
}

bool Query::IsNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

std::vector<unsigned char> Query::Blob(int column) const {
    // SQLite's pointer holds only until the next step or reset, so the bytes are copied out. It is
    // null for NULL and for an empty blob alike; IsNull tells them apart.
    const unsigned char* data =
        static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data ? std::vector<unsigned char>(data, data + size) : std::vector<unsigned char>();
}

std::string Query::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool ExecSql(HistoryStore& store, const char* sql) {
    if (!store.db) {
        store.error = "the history is not open";
        return false;
    }
    char* message = nullptr;
    if (sqlite3_exec(store.db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is SQLite's own allocation: it is copied, then given back with sqlite3_free,
        // which accepts null.
        store.error = message ? message : sqlite3_errmsg(store.db);
        store.errorCode = sqlite3_extended_errcode(store.db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

Transaction::Transaction(HistoryStore& history) : store(history) {
    // Autocommit is off while a transaction is open on the connection.
    nested = sqlite3_get_autocommit(store.db) == 0;
    if (nested) {
        // Savepoints may share a name: ROLLBACK TO and RELEASE act on the latest one, so deeper
        // nesting works too.
        began = ExecSql(store, "SAVEPOINT inner");
        return;
    }
    store.pending.clear();
    // IMMEDIATE takes the write lock now, so another writer is met here and not halfway through
    // the changes.
    began = ExecSql(store, "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!began || done) return;
    // Keep the reason of the failure that led here, not the rollback's: after a full disk or
    // an I/O error SQLite may have rolled back already, and the rollback then fails.
    const std::string reason = store.error;
    const int code = store.errorCode;
    if (nested) {
        // The outer transaction fails with it and forgets the genomes it added.
        ExecSql(store, "ROLLBACK TO inner");
        // ROLLBACK TO undoes the changes but leaves the savepoint standing; RELEASE removes it.
        ExecSql(store, "RELEASE inner");
        store.error = reason;
        store.errorCode = code;
        return;
    }
    ExecSql(store, "ROLLBACK");
    store.error = reason;
    store.errorCode = code;
    // The rows behind these numbers are gone, and SQLite may give the numbers to other genomes, so
    // the cached ones must go too.
    for (int64_t id : store.pending) store.genomes.erase(id);
    store.pending.clear();
}

bool Transaction::Commit() {
    if (!began) return false;
    if (nested) {
        // The pending list is kept, since the outer transaction may still roll these genomes back.
        done = ExecSql(store, "RELEASE inner");
        return done;
    }
    // On failure done stays false, so the destructor rolls back.
    if (!ExecSql(store, "COMMIT")) return false;
    done = true;
    store.pending.clear();
    return true;
}
