// Settings one run hands the next, kept by name in the history's file.
#pragma once

#include <cstdint>

#include "history/history_store.h"

// The mutation strength ([ and ]) as last set.
constexpr char kMutationStrengthSetting[] = "mutation strength";

// *value becomes the setting's value; false when it was never set, the file's schema has no
// settings, or the read failed (store.error then says why).
bool ReadSetting(HistoryStore& store, const char* name, int64_t* value);

// Sets it, durable on return; false with store.error set when that failed.
bool WriteSetting(HistoryStore& store, const char* name, int64_t value);
