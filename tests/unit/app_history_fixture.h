// An App with a history in memory that knows its ten trays, for the tests of commands that
// record steps.
#pragma once

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "history/history_store.h"
#include "history/tray_reconcile.h"
#include "shell/commands/history_commands.h"

// Gives the app a history in memory whose first states are its trays as they are now, as
// start-up records trays that have no files. Wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void GiveMemoryHistory(App& app) {
    app.history = new HistoryStore;
    ASSERT_TRUE(OpenHistoryStore(kMemoryHistory, app.history)) << app.history->error;
    TrayFileState none[kTrayCount];
    ASSERT_TRUE(ReconcileTrays(*app.history, app.trays, none)) << app.history->error;
}

class AppWithHistoryTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(GiveMemoryHistory(*app));
    }
    void TearDown() override {
        CloseHistory(*app);
        AppTest::TearDown();
    }
};
