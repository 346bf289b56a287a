// A tray shown again comes from its kept picture at once, and every change to a tray, by any
// command, leaves it showing exactly what a fresh drawing of its plants shows.
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app_fixture.h"
#include "hanging_plants.h"
#include "history/history_store.h"
#include "history/tray_reconcile.h"
#include "shell/commands/history_commands.h"
#include "shell/modes.h"
#include "test_support.h"

namespace {

class KeptPictures : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app->history = new HistoryStore;
        ASSERT_TRUE(OpenHistoryStore(kMemoryHistory, app->history)) << app->history->error;
        TrayFileState none[kTrayCount];
        ASSERT_TRUE(ReconcileTrays(*app->history, app->trays, none)) << app->history->error;
    }
    void TearDown() override {
        StopAllDrawings(*app);
        CloseHistory(*app);
        AppTest::TearDown();
    }

    void Press(int k, bool shift = false) {
        key[k] = 1;
        key[KEY_LSHIFT] = shift;
        TrayViewHandler(*app);
        key[KEY_LSHIFT] = 0;
        EXPECT_EQ(key[k], 0) << "the key was not taken";
    }
    // Space with tray `tray` as the destination.
    void GoTo(int tray) {
        app->destinationTray = tray;
        Press(KEY_SPACE);
    }
    // Y at the prompt the key brings up.
    void Confirm(int k, void (*handler)(App&)) {
        Press(k);
        key[KEY_Y] = 1;
        handler(*app);
        key[KEY_Y] = 0;
    }

    // The current tray is on show exactly as a fresh drawing of its plants draws it.
    void ExpectFreshPicture(const std::string& what) {
        TestBitmap fresh(800, 600);
        app->trays[app->currentTray].Draw(fresh);
        EXPECT_EQ(DifferingPixels(app->trayImage, fresh), 0) << what;
        EXPECT_EQ(DifferingPixels(app->view, app->trayImage), 0) << what;
    }
};

}  // namespace

// The fixture drew tray 0 whole. A plant that takes minutes to draw, put into the picture's
// tray behind its back, would hold the tray back were it drawn again; the kept picture of the
// tray as it was comes back at once, and the changed tray is drawn again.
TEST_F(KeptPictures, SpaceToADrawnTrayShowsItsKeptPictureAtOnceWhileItsPlantsAreThose) {
    GoTo(4);
    GoTo(0);
    ExpectFreshPicture("back to tray 0");
    EXPECT_TRUE(app->drawings.cells.empty());

    // Tray 4's picture is kept too; with no time to draw, only a kept picture is whole.
    app->drawings.budgetSeconds = 0;
    const Plant slow = HangingPlant(5, 0.97f, 32.0f);
    GoTo(4);
    ExpectFreshPicture("back to tray 4");
    EXPECT_TRUE(app->drawings.cells.empty()) << "tray 4 was drawn again";

    const Plant before = app->trays[4].plants[23];
    app->trays[4].plants[23] = slow;
    GoTo(0);
    GoTo(4);
    EXPECT_FALSE(app->drawings.cells.empty()) << "a changed tray showed its old picture";
    StopAllDrawings(*app);
    app->drawings.cells.clear();
    // Its plants back as the picture shows them: the picture is good again.
    app->trays[4].plants[23] = before;
    GoTo(4);
    ExpectFreshPicture("tray 4 as it was");
    EXPECT_TRUE(app->drawings.cells.empty());
}

// Each command that changes a tray, on show or not, and then the tray shown again after
// another: the picture is always the fresh drawing's, kept or not.
TEST_F(KeptPictures, AfterEveryChangeATrayShowsAsAFreshDrawing) {
    const struct {
        const char* name;
        std::function<void()> change;
        // Whether the command shows the tray it changed; else only the next Space does.
        bool shows = true;
    } changes[] = {
        {"a paste into the tray on show",
         [this] {
             app->clipboard = app->trays[3].plants[8];
             mouse_x = 4 * kCellSize + 10;
             mouse_y = 2 * kCellSize + 10;
             Press(KEY_V);
         }},
        {"a breeding into the tray on show",
         [this] {
             app->destinationTray = 0;
             Confirm(KEY_B, ConfirmBreedHandler);
         }},
        {"a breeding into a tray not on show, then back",
         [this] {
             app->destinationTray = 3;
             Confirm(KEY_B, ConfirmBreedHandler);
             GoTo(0);
         }},
        {"an undo", [this] { Press(KEY_U); }},
        {"an undo, then back from another tray",
         [this] {
             Press(KEY_U);
             GoTo(3);
         }},
        {"a redo", [this] { Press(KEY_U, true); }},
        {"a refill",
         [this] {
             app->destinationTray = 0;
             Confirm(KEY_R, ConfirmRandomiseHandler);
         }},
        {"mutants of parent 1",
         [this] {
             app->destinationTray = 3;
             Confirm(KEY_M, ConfirmMutateHandler);
             GoTo(0);
             GoTo(3);
         }},
        {"a plant read into the tray behind the picture's back",
         [this] { app->trays[0].plants[69] = app->trays[0].plants[0]; }, false},
    };
    for (const auto& c : changes) {
        GoTo(3);
        GoTo(0);
        c.change();
        const int changed = app->currentTray;
        if (c.shows) ExpectFreshPicture(std::string(c.name) + ", at once");
        for (int other : {changed == 3 ? 0 : 3, changed}) {
            GoTo(other);
            ExpectFreshPicture(std::string(c.name) + ", tray " + std::to_string(other));
        }
    }
    ASSERT_NE(app->history, nullptr) << "the history failed on the way";
}
