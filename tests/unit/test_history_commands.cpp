// U, Shift+U and P in the tray view, with a history in memory: the tray a step changed comes
// back on show as a redraw draws it, the destination and parents stay, and the pedigree
// screen returns to the tray view exactly as it was.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app_history_fixture.h"
#include "hanging_plants.h"
#include "history/history_store.h"
#include "history/sql_statement.h"
#include "shell/commands/history_commands.h"
#include "shell/modes.h"
#include "shell/views/zoom.h"
#include "test_support.h"

namespace {

class HistoryCommands : public AppWithHistoryTest {
protected:
    // Runs one pass of the tray view's handler, whatever app->mode says. The pointer stays where
    // the caller put it, and Shift is let go afterwards so that it cannot turn a later U into a
    // redo.
    void Press(int k, bool shift = false) {
        key[k] = 1;
        key[KEY_LSHIFT] = shift;
        TrayViewHandler(*app);
        key[KEY_LSHIFT] = 0;
        EXPECT_EQ(key[k], 0) << "the key was not taken";
    }

    // The current tray is on show exactly as a fresh redraw draws it.
    void ExpectTrayOnShow(int tray) {
        // Two comparisons are needed: trayImage against a fresh drawing shows the stored picture
        // is right, and view against trayImage shows that picture really reached the screen.
        EXPECT_EQ(app->currentTray, tray);
        TestBitmap fresh(800, 600);
        app->trays[tray].Draw(fresh);
        EXPECT_EQ(DifferingPixels(app->trayImage, fresh), 0);
        EXPECT_EQ(DifferingPixels(app->view, app->trayImage), 0);
    }
};

}  // namespace

TEST_F(HistoryCommands, UndoAndRedoOfAPasteAndABreedingBringTheirTrayOnShow) {
    const std::vector<Plant> tray0 = app->trays[0].plants;
    app->clipboard = app->trays[0].plants[44];
    // Ten pixels into column 7, row 5, so the paste lands on cell 5 * 10 + 7 = 57.
    mouse_x = 7 * kCellSize + 10;
    mouse_y = 5 * kCellSize + 10;
    Press(KEY_V);
    const std::vector<Plant> pasted = app->trays[0].plants;

    app->destinationTray = 6;
    app->parent1Cell = {2, 1};
    app->parent2Cell = {6, 4};
    app->mode = ConfirmBreed;
    key[KEY_Y] = 1;
    ConfirmBreedHandler(*app);
    const std::vector<Plant> bred = app->trays[6].plants;
    const std::vector<Plant> tray6 = bred;
    // Destination and shown tray are moved away from both trays the steps changed. Undo must
    // therefore switch to tray 6 and then tray 0 by itself, and a destination still at 2 at the
    // end shows that it was left alone.
    app->destinationTray = 2;
    app->currentTray = 3;
    TrayRedraw(*app);

    // Steps come back newest first: the breeding into tray 6, then the paste into tray 0. Redo
    // below goes the other way, paste first.
    Press(KEY_U);
    EXPECT_NE(app->trays[6].plants, bred);
    ExpectTrayOnShow(6);
    Press(KEY_U);
    EXPECT_EQ(app->trays[0].plants, tray0);
    ExpectTrayOnShow(0);
    // Nothing older than the first state: U does nothing at all.
    Press(KEY_U);
    EXPECT_EQ(app->trays[0].plants, tray0);
    EXPECT_EQ(app->currentTray, 0);

    Press(KEY_U, true);
    EXPECT_EQ(app->trays[0].plants, pasted);
    Press(KEY_U, true);
    EXPECT_EQ(app->trays[6].plants, tray6);
    ExpectTrayOnShow(6);
    EXPECT_EQ(app->destinationTray, 2);
    EXPECT_EQ(app->parent1Cell.column, 2);
    EXPECT_EQ(app->parent2Cell.row, 4);
    EXPECT_EQ(app->mode, TrayView);
    // A history that fails is closed and its pointer set to null, after which the trays carry on
    // without it. This check tells that case apart from a working undo.
    ASSERT_NE(app->history, nullptr) << "the history failed on the way";
}

TEST_F(HistoryCommands, ThePedigreeScreenGoesBackToTheTrayViewAsItWas) {
    app->parent1Cell = {0, 0};
    app->parent2Cell = {1, 0};
    app->mode = ConfirmBreed;
    key[KEY_Y] = 1;
    ConfirmBreedHandler(*app);
    // Taken after the breeding, so it holds the bred tray that the pedigree must give back pixel
    // for pixel.
    TestBitmap before(800, 600);
    blit(app->view, before, 0, 0, 0, 0, 800, 600);

    mouse_x = 4 * kCellSize + 40;
    mouse_y = 3 * kCellSize + 40;
    Press(KEY_P);
    EXPECT_EQ(app->mode, Pedigree);
    // The child at the bottom, drawn as its cell is in the tray; its two parents above.
    TestBitmap cell(kCellSize, kCellSize);
    // The pointer is over column 4, row 3, which is plant 3 * 10 + 4 = 34. It is drawn at cell
    // (0,0) of a bitmap one cell in size, to compare with the pedigree's cell at (360, 450).
    DrawCell(cell, app->trays[0].plants[34], 0, 0);
    TestBitmap shown(kCellSize, kCellSize);
    blit(app->view, shown, 360, 450, 0, 0, kCellSize, kCellSize);
    EXPECT_EQ(DifferingPixels(cell, shown), 0);
    EXPECT_GT(DifferingPixels(app->view, before), 1000);

    mouse_b = 2;
    // The handler occupies this thread, so the button has to be let go from another. The join
    // comes before the checks so that no thread still changes the mouse state.
    std::thread releaser = ReleaseButtonsLater({mouse_x, mouse_y});
    PedigreeHandler(*app);
    releaser.join();
    EXPECT_EQ(app->mode, TrayView);
    EXPECT_EQ(DifferingPixels(app->view, before), 0);
}

// A plant of the pedigree is enlarged, zoomed and left again for the pedigree as it was,
// and copied with C; the right button from the pedigree goes back to the tray view.
TEST_F(HistoryCommands, APlantOfThePedigreeIsEnlargedAndCopied) {
    app->parent1Cell = {0, 0};
    app->parent2Cell = {1, 0};
    app->mode = ConfirmBreed;
    key[KEY_Y] = 1;
    ConfirmBreedHandler(*app);
    const Plant parent1 = app->trays[0].plants[0], parent2 = app->trays[0].plants[1];
    TestBitmap trayView(800, 600);
    blit(app->view, trayView, 0, 0, 0, 0, 800, 600);
    mouse_x = 4 * kCellSize + 40;
    mouse_y = 3 * kCellSize + 40;
    Press(KEY_P);
    ASSERT_EQ(app->mode, Pedigree);
    EXPECT_EQ(app->lastAction, "Showed the pedigree of tray 0 (4,3)");
    TestBitmap pedigree(800, 600);
    blit(app->view, pedigree, 0, 0, 0, 0, 800, 600);
    const Plant before = app->clipboard;

    enum Action { Left, Right, LeftDown, LeftUp, CopyKey };
    enum class Shows { Pedigree, Parent1, Parent1Zoomed, Tray };
    // Parent 1 stands at (200, 350) and parent 2 at (600, 350); nothing at (700, 100).
    const Point dragStart = {300, 200}, dragEnd = {500, 350};
    const PlantPlacement reset = EnlargedPlacement(800, 600);
    const PlantPlacement zoomed = ZoomIntoDrag(dragStart, dragEnd, reset, 800);
    // The breeding put the parents back at their cells of tray 0.
    const char* const kEnlarged = "Enlarged a plant of the pedigree (tray 0 (0,0))";
    const char* const kZoomed = "Zoomed into a plant of the pedigree (tray 0 (0,0))";
    const char* const kCopied = "Copied the plant of tray 0 (1,0)";
    const struct {
        const char* what;
        Point pointer;
        Action action;
        Mode mode;
        Shows view;
        const Plant* clipboard;
        const char* lastAction;
    } steps[] = {
        {"click on parent 1", {200, 350}, Left, Enlarged, Shows::Parent1, &before, kEnlarged},
        {"drag in it", dragStart, LeftDown, Enlarged, Shows::Parent1, &before, kEnlarged},
        {"let go", dragEnd, LeftUp, Zoomed, Shows::Parent1Zoomed, &before, kZoomed},
        {"back from the zoom", {10, 10}, Right, Enlarged, Shows::Parent1, &before, kZoomed},
        {"back to the pedigree", {10, 10}, Right, Pedigree, Shows::Pedigree, &before, kZoomed},
        {"click beside every plant", {700, 100}, Left, Pedigree, Shows::Pedigree, &before, kZoomed},
        {"C beside every plant", {700, 100}, CopyKey, Pedigree, Shows::Pedigree, &before, kZoomed},
        {"C over parent 2", {610, 330}, CopyKey, Pedigree, Shows::Pedigree, &parent2, kCopied},
        {"back to the tray view", {610, 330}, Right, TrayView, Shows::Tray, &parent2, kCopied},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.action == CopyKey) app->message.text.clear();
        mouse_x = step.pointer.x;
        mouse_y = step.pointer.y;
        std::thread releaser;
        switch (step.action) {
            case Left:
            case Right:
                mouse_b = step.action == Left ? 1 : 2;
                releaser = ReleaseButtonsLater(step.pointer);
                break;
            case LeftDown: mouse_b = 1; break;
            case LeftUp: mouse_b = 0; break;
            case CopyKey: key[KEY_C] = 1; break;
        }
        RunHandler(*app);
        if (releaser.joinable()) releaser.join();
        EXPECT_EQ(key[KEY_C], 0);
        EXPECT_EQ(app->mode, step.mode);
        EXPECT_TRUE(app->clipboard == *step.clipboard);
        EXPECT_EQ(app->lastAction, step.lastAction);
        // Only a copy says so on the message line.
        if (step.action == CopyKey) {
            EXPECT_EQ(app->message.text, step.clipboard == &before ? "" : step.lastAction);
        }
        TestBitmap expected(800, 600);
        switch (step.view) {
            case Shows::Pedigree: blit(pedigree, expected, 0, 0, 0, 0, 800, 600); break;
            case Shows::Parent1:
                parent1.Draw(expected, reset.rootX, reset.rootY, reset.length, 1.5f, 16);
                break;
            case Shows::Parent1Zoomed:
                parent1.Draw(expected, zoomed.rootX, zoomed.rootY, zoomed.length, 1.5f, 16);
                break;
            case Shows::Tray: blit(trayView, expected, 0, 0, 0, 0, 800, 600); break;
        }
        EXPECT_EQ(DifferingPixels(app->view, expected), 0);
    }
}

TEST_F(HistoryCommands, ThePedigreeOfAPlantThatNeverFinishesComesWithinTheBudget) {
    // Five chromosomes that each grow all five again: no drawing of it ever ends.
    app->trays[0].plants[0] = HangingPlant(5, 0.97f, 30.0f);
    app->drawings.budgetSeconds = 0.2;
    mouse_x = 40;
    mouse_y = 40;
    Press(KEY_P);
    EXPECT_EQ(app->mode, Pedigree);
    // Inside its frame the cell shows what was drawn of the plant by then.
    const int inside = kCellSize - 2;
    TestBitmap shown(inside, inside), blank(inside, inside);
    blit(app->view, shown, 361, 451, 0, 0, inside, inside);
    EXPECT_GT(DifferingPixels(shown, blank), 0);
}

// A failure that is neither damage nor passing never switches the history off: it goes on
// in memory from the trays as shown, and the screen says so.
TEST_F(HistoryCommands, AHistoryThatCannotTakeAStepGoesOnInMemoryFromTheTraysShown) {
    ASSERT_TRUE(ExecSql(*app->history, "PRAGMA query_only = 1"));
    app->clipboard = app->trays[0].plants[44];
    mouse_x = 10;
    mouse_y = 10;
    testing::internal::CaptureStderr();
    Press(KEY_V);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(app->history, nullptr);
    EXPECT_EQ(app->trays[0].plants[0], app->trays[0].plants[44]);
    EXPECT_EQ(said,
              ":memory: cannot take a paste (attempt to write a readonly database): this run "
              "keeps its history in memory\n");
    EXPECT_EQ(app->message.text,
              "The history file cannot be used now: undo goes on in memory from here");
    // The paste shown is where the new history starts; a later step is undone as ever.
    Press(KEY_U);
    EXPECT_EQ(app->message.text, "Nothing to undo");
    const std::vector<Plant> pasted = app->trays[0].plants;
    app->clipboard = app->trays[0].plants[5];
    Press(KEY_V);
    Press(KEY_U);
    EXPECT_EQ(app->trays[0].plants, pasted);
}

TEST_F(HistoryCommands, UndoAndRedoSayWhatTheyDidAndFlashTheCellsTheyChanged) {
    Press(KEY_U);
    EXPECT_EQ(app->message.text, "Nothing to undo");
    Press(KEY_U, true);
    EXPECT_EQ(app->message.text, "Nothing to redo");
    // With nothing to undo or redo, no cells may flash.
    EXPECT_TRUE(app->flash.cells.empty());

    app->clipboard = app->trays[0].plants[44];
    mouse_x = 7 * kCellSize + 10;
    mouse_y = 5 * kCellSize + 10;
    Press(KEY_V);
    app->destinationTray = 5;
    app->mode = ConfirmBreed;
    key[KEY_Y] = 1;
    ConfirmBreedHandler(*app);
    EXPECT_EQ(app->lastAction, "Bred tray 0 (0,0) x (1,0) into tray 5");

    // The messages count the steps that remain and drop the count at zero. After the breeding is
    // undone the paste is left, hence "1 step left"; after the paste is undone nothing is, as
    // first states do not count. Empty cells stand for a whole tray.
    const struct {
        bool redo;
        const char* message;
        int tray;
        std::vector<int> cells;
    } steps[] = {
        {false, "Undid the breeding into tray 5 (1 step left)", 5, {}},
        {false, "Undid the paste into tray 0 (7,5)", 0, {57}},
        {true, "Redid the paste into tray 0 (7,5) (1 more to redo)", 0, {57}},
        {true, "Redid the breeding into tray 5", 5, {}},
    };
    for (const auto& s : steps) {
        Press(KEY_U, s.redo);
        EXPECT_EQ(app->message.text, s.message);
        EXPECT_EQ(app->lastAction, s.message);
        EXPECT_EQ(app->flash.tray, s.tray);
        // A breeding flashes all 70 cells of its tray, a paste only the cell it changed, here 57
        // for (7,5).
        EXPECT_EQ(app->flash.cells.size(), s.cells.empty() ? 70u : 1u) << s.message;
        if (!s.cells.empty()) {
            EXPECT_EQ(app->flash.cells, s.cells);
        }
    }
}
