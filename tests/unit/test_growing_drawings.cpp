// Drawings that outlast their budget: the tray and the enlarged view go on growing, growing
// cells carry the corner mark, a paste replaces only its own cell, and leaving stops them.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "app_fixture.h"
#include "hanging_plants.h"
#include "shell/frame.h"
#include "shell/modes.h"
#include "shell/views/help_keys.h"
#include "test_support.h"

namespace {

const Plant kNeverEnding = HangingPlant(5, 0.97f, 32.0f);

int MarkColour() {
    return makecol(kGrowingMarkRed, kGrowingMarkGreen, kGrowingMarkBlue);
}

// A pixel inside the mark of the cell, or of the view when the cell is (9, 0) and the view
// shows the enlarged plant: both sit in a top right corner.
int MarkPixel(BITMAP* buffer, int cell) {
    const int right = (cell % kColumns + 1) * kCellSize, top = (cell / kColumns) * kCellSize;
    return getpixel(buffer, right - kGrowingMarkInset - 1, top + kGrowingMarkInset);
}

// The cell of bitmap is exactly what DrawCell draws for the plant.
bool CellIsDrawnAs(BITMAP* bitmap, const Plant& plant, int cell) {
    TestBitmap expected(800, 600);
    DrawCell(expected, plant, cell % kColumns, cell / kColumns);
    const int x = (cell % kColumns) * kCellSize, y = (cell / kColumns) * kCellSize;
    for (int py = y; py < y + kCellSize; py++)
        for (int px = x; px < x + kCellSize; px++)
            if (getpixel(bitmap, px, py) != getpixel(expected, px, py)) return false;
    return true;
}

class GrowingDrawingsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app->drawings.budgetSeconds = kDrawBudgetSeconds;
    }
    // Tray 0 with never-ending plants in the given cells, brought on show; passes go on
    // until every other cell is done, however busy the machine is.
    void ShowTrayWith(std::initializer_list<int> cells) {
        for (int cell : cells) app->trays[0].plants[cell] = kNeverEnding;
        TrayRedraw(*app);
        for (int pass = 0; pass < 60000 && GrowingCount() > cells.size(); pass++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ShowGrowingDrawings(*app);
        }
        ShowGrowingDrawings(*app);
        ComposeBuffer(*app);
    }
    size_t GrowingCount() const {
        size_t growing = 0;
        for (const GrowingCells& job : app->drawings.cells)
            for (int i = 0; i < job.job->Parts(); i++)
                growing += !job.shown[i] && !job.job->PartStopped(i);
        return growing;
    }
    void TearDown() override {
        StopAllDrawings(*app);
        AppTest::TearDown();
    }
};

}  // namespace

TEST_F(GrowingDrawingsTest, GrowingCellsAreMarkedAndFinishedCellsShowAsDrawn) {
    ShowTrayWith({12, 45});
    ASSERT_EQ(app->drawings.cells.size(), 1u) << "the tray's drawing ended within its budget";
    for (int cell : {12, 45}) EXPECT_EQ(MarkPixel(app->buffer, cell), MarkColour()) << cell;
    for (int cell : {0, 11, 13, 44, 69}) {
        EXPECT_NE(MarkPixel(app->buffer, cell), MarkColour()) << cell;
        EXPECT_TRUE(CellIsDrawnAs(app->trayImage, app->trays[0].plants[cell], cell)) << cell;
        EXPECT_TRUE(CellIsDrawnAs(app->view, app->trays[0].plants[cell], cell)) << cell;
    }
    // A growing cell already has its frame, which is final too.
    EXPECT_EQ(getpixel(app->view, 2 * kCellSize, kCellSize), kColourWhite);
    // The marks are the overlay's: view itself holds no mark.
    EXPECT_NE(MarkPixel(app->view, 12), MarkColour());

    // A new tray on show stops the growing cells of the old one.
    key[KEY_SPACE] = 1;
    app->destinationTray = 1;
    TrayViewHandler(*app);
    ShowGrowingDrawings(*app);
    ComposeBuffer(*app);
    EXPECT_TRUE(app->drawings.cells.empty());
    EXPECT_NE(MarkPixel(app->buffer, 12), MarkColour());
}

TEST_F(GrowingDrawingsTest, PasteIntoAGrowingTrayReplacesOnlyItsCell) {
    ShowTrayWith({12, 13});
    const Plant pasted = app->trays[0].plants[0];
    app->clipboard = pasted;
    mouse_x = 2 * kCellSize + 10;
    mouse_y = kCellSize + 10;
    key[KEY_V] = 1;
    TrayViewHandler(*app);
    ShowGrowingDrawings(*app);
    ComposeBuffer(*app);
    EXPECT_TRUE(CellIsDrawnAs(app->view, pasted, 12));
    EXPECT_NE(MarkPixel(app->buffer, 12), MarkColour());
    EXPECT_EQ(MarkPixel(app->buffer, 13), MarkColour()) << "the paste stopped another cell";
    // The abandoned drawing never comes back over the pasted plant.
    ShowGrowingDrawings(*app);
    EXPECT_TRUE(CellIsDrawnAs(app->trayImage, pasted, 12));

    // And a never-ending plant pasted over a finished cell grows there alone.
    app->clipboard = kNeverEnding;
    mouse_x = 10;
    mouse_y = 10;
    key[KEY_V] = 1;
    TrayViewHandler(*app);
    ShowGrowingDrawings(*app);
    ComposeBuffer(*app);
    EXPECT_EQ(MarkPixel(app->buffer, 0), MarkColour());
    EXPECT_TRUE(CellIsDrawnAs(app->view, app->trays[0].plants[1], 1));
}

TEST_F(GrowingDrawingsTest, EnlargedViewGrowsMarkedUntilItIsLeft) {
    ShowTrayWith({7});
    mouse_x = 7 * kCellSize + 5;
    mouse_y = 5;
    EnterEnlargedView(*app);
    ASSERT_TRUE(app->drawings.enlarged) << "the enlarged drawing ended within its budget";
    ShowGrowingDrawings(*app);
    ComposeBuffer(*app);
    EXPECT_EQ(MarkPixel(app->buffer, kColumns - 1), MarkColour());
    // The tray goes on growing beneath, and its cells are not marked over the enlarged plant.
    EXPECT_FALSE(app->drawings.cells.empty());

    StopEnlargedDrawing(*app);
    app->mode = TrayView;
    blit(app->trayImage, app->view, 0, 0, 0, 0, 800, 600);
    ShowGrowingDrawings(*app);
    ComposeBuffer(*app);
    EXPECT_FALSE(app->drawings.enlarged);
    EXPECT_EQ(MarkPixel(app->buffer, 7), MarkColour());
    EXPECT_NE(MarkPixel(app->buffer, kColumns - 1), MarkColour());
}

// Escape stops every drawing at once, so the trays can be saved; without the stop the
// threads below would draw for ever.
TEST_F(GrowingDrawingsTest, StopAllEndsEveryDrawing) {
    ShowTrayWith({3, 30, 69});
    mouse_x = 3 * kCellSize + 5;
    mouse_y = 5;
    EnterEnlargedView(*app);
    ASSERT_TRUE(app->drawings.enlarged);
    StopAllDrawings(*app);
    for (GrowingCells& growing : app->drawings.cells) {
        EXPECT_TRUE(growing.job->WaitFor(kWholePictureBudgetSeconds));
        for (int cell : {3, 30, 69}) EXPECT_FALSE(growing.job->PartDone(cell)) << cell;
    }
    EXPECT_TRUE(app->drawings.enlarged->WaitFor(kWholePictureBudgetSeconds));
    EXPECT_FALSE(app->drawings.enlarged->Finished());
}

// Escape down ends the wait of a drawing at once, whatever its budget, so the frame loop can
// see it; without that this test would wait for the whole budget. The tray, the enlarged
// plant, the pedigree screen and the help screen's clipboard all wait in the one way.
TEST_F(GrowingDrawingsTest, EscapeEndsTheWaitOfADrawing) {
    app->drawings.budgetSeconds = kWholePictureBudgetSeconds;
    key[KEY_ESC] = 1;
    ShowTrayWith({20});
    EXPECT_EQ(app->drawings.cells.size(), 1u);
    mouse_x = 5;
    mouse_y = 2 * kCellSize + 5;
    EnterEnlargedView(*app);
    EXPECT_TRUE(app->drawings.enlarged);

    StopEnlargedDrawing(*app);
    EnterPedigreeView(*app, {0, 2});
    EXPECT_EQ(app->mode, Pedigree);
    app->clipboard = kNeverEnding;
    EnterHelp(*app, kPedigreeKeys, false);
    EXPECT_EQ(app->mode, Help);
    EXPECT_TRUE(app->helpImage);
}
