// Settings by name: one row each in the setting table, replaced whole when set again.
#include "history/history_settings.h"

#include "history/sql_statement.h"

namespace {

// The first schema that has the setting table.
constexpr int kSettingsSince = 3;

}  // namespace

bool ReadSetting(HistoryStore& store, const char* name, int64_t* value) {
    store.error.clear();
    if (store.schemaVersion < kSettingsSince) return false;
    Query q(store, "SELECT value FROM setting WHERE name = ?");
    q.Bind(1, std::string(name));
    if (!q.Next()) return false;
    *value = q.Int(0);
    return true;
}

bool WriteSetting(HistoryStore& store, const char* name, int64_t value) {
    if (store.schemaVersion < kSettingsSince) {
        store.error = "the history's schema keeps no settings";
        return false;
    }
    Query q(store, "INSERT OR REPLACE INTO setting (name, value) VALUES (?, ?)");
    q.Bind(1, std::string(name));
    q.Bind(2, value);
    return q.Run();
}
