// One pass of the tray view and prompt handlers: state changes, keys taken and keys left.
#include <allegro.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app_fixture.h"
#include "shell/modes.h"
#include "test_support.h"

namespace {

// One row of the table: the state and input put in place before a single handler pass, then the
// state that must hold after it. Rows are filled by position, so a field added or moved here must
// be added or moved in every row too.
struct Pass {
    const char* name;
    Mode mode;  // before the pass
    // The tray that commands write to or Space goes to. It is separate from the tray on show,
    // which a row cannot set and which starts as 0.
    int destination;
    std::vector<int> keysDown;
    Point pointer;
    // After the pass.
    Mode expectedMode;
    // Differs from 0 only where the pass shows the destination: by Space, or by a Y that breeds,
    // refills, mutates or sweeps.
    int expectedCurrent;
    int expectedDestination;
    Cell expectedParent1;
    Cell expectedParent2;
    std::vector<int> keysLeft;  // every other key of keysDown must have been taken
};

// Cells are 80 pixels square, so 250 / 80 gives column 3 and 170 / 80 gives row 2.
const Point kOverGrid = {250, 170};     // cell (3, 2)
const Point kLastGridRow = {799, 559};  // cell (9, 6), the grid's last pixel
// 560 / 80 gives row 7, one past the last row, 6. A handler that forgot the bounds check would act
// on a cell that does not exist.
const Point kStatusArea = {250, 560};   // first row below the grid
// The parents a new app starts with. A row that expects these two says that the pass moved
// neither.
const Cell kParent1 = {0, 0};
const Cell kParent2 = {1, 0};

// Mode, destination, keys down, pointer; then mode, current tray, destination, parents and
// the keys left down.
// clang-format off
const Pass kPasses[] = {
    {"several digits: all taken, the highest wins",
     TrayView, 0, {KEY_3, KEY_7, KEY_5}, kOverGrid,
     TrayView, 0, 7, kParent1, kParent2, {}},
    {"keypad digits are no command",
     TrayView, 2, {KEY_5_PAD, KEY_0_PAD}, kOverGrid,
     TrayView, 0, 2, kParent1, kParent2, {KEY_5_PAD, KEY_0_PAD}},
    {"0 and 9 are digits too",
     TrayView, 5, {KEY_0, KEY_9}, kOverGrid,
     TrayView, 0, 9, kParent1, kParent2, {}},
    {"R asks to randomise",
     TrayView, 0, {KEY_R}, kOverGrid,
     ConfirmRandomise, 0, 0, kParent1, kParent2, {}},
    {"R and B together: B is tested later and wins",
     TrayView, 0, {KEY_R, KEY_B}, kOverGrid,
     ConfirmBreed, 0, 0, kParent1, kParent2, {}},
    {"a digit then Space in one pass goes to the new destination",
     TrayView, 0, {KEY_SPACE, KEY_4}, kOverGrid,
     TrayView, 4, 4, kParent1, kParent2, {}},
    {"Space with the destination on show",
     TrayView, 0, {KEY_SPACE}, kOverGrid,
     TrayView, 0, 0, kParent1, kParent2, {}},
    {"Z and X take the cell under the pointer",
     TrayView, 0, {KEY_Z, KEY_X}, kOverGrid,
     TrayView, 0, 0, {3, 2}, {3, 2}, {}},
    {"the grid's last row is still the grid",
     TrayView, 0, {KEY_Z, KEY_C}, kLastGridRow,
     TrayView, 0, 0, {9, 6}, kParent2, {}},
    {"C, V, Z and X over the status area are left alone",
     TrayView, 0, {KEY_C, KEY_V, KEY_Z, KEY_X}, kStatusArea,
     TrayView, 0, 0, kParent1, kParent2, {KEY_C, KEY_V, KEY_Z, KEY_X}},
    {"...while digits and R still act there",
     TrayView, 0, {KEY_X, KEY_6, KEY_R}, kStatusArea,
     ConfirmRandomise, 0, 6, kParent1, kParent2, {KEY_X}},
    {"the tray view leaves Y, N and Escape",
     TrayView, 0, {KEY_Y, KEY_N, KEY_ESC}, kOverGrid,
     TrayView, 0, 0, kParent1, kParent2, {KEY_Y, KEY_N, KEY_ESC}},
    {"N drops the breed prompt",
     ConfirmBreed, 3, {KEY_N}, kOverGrid,
     TrayView, 0, 3, kParent1, kParent2, {}},
    {"N drops the randomise prompt",
     ConfirmRandomise, 3, {KEY_N}, kOverGrid,
     TrayView, 0, 3, kParent1, kParent2, {}},
    {"the breed prompt ignores every other key",
     ConfirmBreed, 3, {KEY_2, KEY_R, KEY_B, KEY_SPACE, KEY_C, KEY_V, KEY_Z, KEY_X, KEY_ESC}, kOverGrid,
     ConfirmBreed, 0, 3, kParent1, kParent2,
     {KEY_2, KEY_R, KEY_B, KEY_SPACE, KEY_C, KEY_V, KEY_Z, KEY_X, KEY_ESC}},
    {"the randomise prompt ignores every other key",
     ConfirmRandomise, 3, {KEY_2, KEY_R, KEY_B, KEY_SPACE, KEY_C, KEY_V, KEY_Z, KEY_X, KEY_ESC}, kOverGrid,
     ConfirmRandomise, 0, 3, kParent1, kParent2,
     {KEY_2, KEY_R, KEY_B, KEY_SPACE, KEY_C, KEY_V, KEY_Z, KEY_X, KEY_ESC}},
    {"Y and N together in the breed prompt: both taken, bred",
     ConfirmBreed, 3, {KEY_Y, KEY_N}, kOverGrid,
     TrayView, 3, 3, kParent1, kParent2, {}},
    {"Y and N together in the randomise prompt: both taken, randomised",
     ConfirmRandomise, 5, {KEY_N, KEY_Y}, kOverGrid,
     TrayView, 5, 5, kParent1, kParent2, {}},
    {"M asks to mutate, even over the status area",
     TrayView, 2, {KEY_M}, kStatusArea,
     ConfirmMutate, 0, 2, kParent1, kParent2, {}},
    {"W asks to sweep",
     TrayView, 2, {KEY_W}, kOverGrid,
     ConfirmSweep, 0, 2, kParent1, kParent2, {}},
    {"B and M together: M is tested later and wins",
     TrayView, 0, {KEY_B, KEY_M}, kOverGrid,
     ConfirmMutate, 0, 0, kParent1, kParent2, {}},
    {"N drops the mutation prompt",
     ConfirmMutate, 3, {KEY_N}, kOverGrid,
     TrayView, 0, 3, kParent1, kParent2, {}},
    {"N drops the sweep prompt",
     ConfirmSweep, 3, {KEY_N}, kOverGrid,
     TrayView, 0, 3, kParent1, kParent2, {}},
    {"the mutation prompt ignores every other key but the strength's",
     ConfirmMutate, 3, {KEY_2, KEY_R, KEY_B, KEY_M, KEY_W, KEY_SPACE, KEY_Z, KEY_ESC}, kOverGrid,
     ConfirmMutate, 0, 3, kParent1, kParent2,
     {KEY_2, KEY_R, KEY_B, KEY_M, KEY_W, KEY_SPACE, KEY_Z, KEY_ESC}},
    {"the sweep prompt ignores every other key but the strength's",
     ConfirmSweep, 3, {KEY_2, KEY_R, KEY_B, KEY_M, KEY_W, KEY_SPACE, KEY_Z, KEY_ESC}, kOverGrid,
     ConfirmSweep, 0, 3, kParent1, kParent2,
     {KEY_2, KEY_R, KEY_B, KEY_M, KEY_W, KEY_SPACE, KEY_Z, KEY_ESC}},
    {"Y and N together in the mutation prompt: both taken, mutated",
     ConfirmMutate, 6, {KEY_Y, KEY_N}, kOverGrid,
     TrayView, 6, 6, kParent1, kParent2, {}},
    {"Y in the sweep prompt: swept",
     ConfirmSweep, 8, {KEY_Y}, kOverGrid,
     TrayView, 8, 8, kParent1, kParent2, {}},
};
// clang-format on

}  // namespace

using TrayCommandsTest = AppTest;

// Runs each row on an app of its own and compares the mode, trays, parents and keys afterwards. A
// failure carries the row's name through SCOPED_TRACE and does not stop the rows after it.
TEST_F(TrayCommandsTest, OnePassOfEachHandler) {
    for (const Pass& p : kPasses) {
        SCOPED_TRACE(p.name);
        // The framework has already called SetUp once for the whole test, so the old app goes
        // before a new one is made. The calls stay paired, and the last app is left for the
        // framework's own TearDown.
        TearDown();
        SetUp();
        app->mode = p.mode;
        app->destinationTray = p.destination;
        // Allegro's key array is written directly, as a key press would do. A handler takes a key
        // by setting its entry back to 0, and that is what the loop below looks for.
        for (int k : p.keysDown) key[k] = 1;
        mouse_x = p.pointer.x;
        mouse_y = p.pointer.y;

        RunHandler(*app);

        EXPECT_EQ(app->mode, p.expectedMode);
        EXPECT_EQ(app->currentTray, p.expectedCurrent);
        EXPECT_EQ(app->destinationTray, p.expectedDestination);
        EXPECT_EQ(app->parent1Cell.column, p.expectedParent1.column);
        EXPECT_EQ(app->parent1Cell.row, p.expectedParent1.row);
        EXPECT_EQ(app->parent2Cell.column, p.expectedParent2.column);
        EXPECT_EQ(app->parent2Cell.row, p.expectedParent2.row);
        // Only keys the row pressed are judged. With X, 6 and R down over the status area and X in
        // keysLeft, X must still be set while 6 and R must be 0.
        for (int k = 0; k < KEY_MAX; k++) {
            bool wasDown = false, staysDown = false;
            for (int d : p.keysDown) wasDown |= d == k;
            for (int l : p.keysLeft) staysDown |= l == k;
            if (!wasDown) continue;
            EXPECT_EQ(key[k] != 0, staysDown) << "scancode " << k;
        }
    }
}

TEST_F(TrayCommandsTest, CopyThenSpaceThenPasteCarriesAPlantToAnotherTray) {
    // Both are copies, not references, so they keep the state before the pass whatever the
    // handlers do to the tray.
    const Plant original = app->trays[0].GetPlant(3, 2);
    const std::vector<Plant> untouched = app->trays[0].plants;
    mouse_x = kOverGrid.x;
    mouse_y = kOverGrid.y;
    key[KEY_C] = 1;
    TrayViewHandler(*app);
    EXPECT_TRUE(app->clipboard == original);

    // The digit sets the destination and Space shows it in the same pass. The pastes below go to
    // the tray on show, so the test stops here if that is not tray 6.
    key[KEY_6] = 1;
    key[KEY_SPACE] = 1;
    TrayViewHandler(*app);
    ASSERT_EQ(app->currentTray, 6);

    // The grid's two opposite corners: (10, 10) is cell (0, 0) and (799, 559) is cell (9, 6). V is
    // pressed again each time round because the handler takes it.
    for (Point at : {Point{10, 10}, Point{799, 559}}) {
        key[KEY_V] = 1;
        mouse_x = at.x;
        mouse_y = at.y;
        TrayViewHandler(*app);
        EXPECT_EQ(key[KEY_V], 0);
        EXPECT_TRUE(app->trays[6].GetPlant(at.x / 80, at.y / 80) == original);
    }
    // A paste copies from the clipboard without emptying it, which is why the second paste could
    // give the same plant.
    EXPECT_TRUE(app->clipboard == original);
    EXPECT_TRUE(app->trays[0].plants == untouched);
}

// The images are filled with marker colours before the pass, then compared with a picture that has
// the marker everywhere but in the pasted cell. A redraw that reaches one pixel too far shows up
// as a difference.
TEST_F(TrayCommandsTest, PasteRedrawsOnlyThePastedCell) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        Point pointer;
        // An index into the tray's plants, counted as column + row * 10, or -1 for the start-up
        // clipboard. The pointer (130, 450) is column 1, row 5, hence 51.
        int fromCell;  // the plant that ends up in the pasted cell
    } const cases[] = {
        {"V pastes the clipboard from start-up", {KEY_V}, {130, 450}, -1},
        {"C and V in one pass paste the cell onto itself", {KEY_C, KEY_V}, {130, 450}, 51},
        {"a cell on the right edge", {KEY_V}, {799, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Taken before the pass, since C replaces the clipboard and V replaces a plant.
        const Plant startClipboard = app->clipboard;
        const std::vector<Plant> before = app->trays[0].plants;
        // Marks that only a redraw of a cell can take away.
        const int mark = makecol(10, 20, 30);
        clear_to_color(app->trayImage, mark);
        // A colour other than the tray image's mark. The view is expected to end up with that
        // mark, so it passes only if the whole tray image was copied to it, not just the cell.
        clear_to_color(app->view, makecol(200, 0, 200));
        for (int k : c.keys) key[k] = 1;
        mouse_x = c.pointer.x;
        mouse_y = c.pointer.y;

        TrayViewHandler(*app);

        const int column = c.pointer.x / 80, row = c.pointer.y / 80;
        const Plant& pasted = c.fromCell < 0 ? startClipboard : before[c.fromCell];
        EXPECT_TRUE(app->trays[0].GetPlant(column, row) == pasted);
        for (int k = 0; k < 70; k++) {
            if (k == column + row * 10) continue;
            EXPECT_TRUE(app->trays[0].plants[k] == before[k]) << k;
        }

        // The cell as a whole-tray drawing makes it, everything else as it was.
        TestBitmap expected(800, 600);
        clear_to_color(expected, mark);
        // The constructor fills the tray with random plants, which the next line replaces. What it
        // draws from the generator does not matter, as the handler has already run.
        PlantTray single;
        single.plants = before;
        single.plants[column + row * 10] = pasted;
        TestBitmap whole(800, 600);
        single.Draw(whole);
        // Only the 80 by 80 square of the pasted cell is taken from the whole drawing; the rest of
        // expected keeps the mark.
        blit(whole, expected, column * 80, row * 80, column * 80, row * 80, 80, 80);
        EXPECT_EQ(DifferingPixels(app->trayImage, expected), 0);
        EXPECT_EQ(DifferingPixels(app->view, expected), 0);
        // The clip rectangle covers the whole image again.
        EXPECT_EQ(app->trayImage->cl, 0);
        EXPECT_EQ(app->trayImage->ct, 0);
        // Allegro stores the right and bottom clip edges as one past the last pixel, so a full 800
        // by 600 clip reads 800 and 600, not 799 and 599.
        EXPECT_EQ(app->trayImage->cr, 800);
        EXPECT_EQ(app->trayImage->cb, 600);
    }
}

// The view starts in a flat colour, so a pass that changed the current tray without drawing it
// would fail. The expected picture comes from tray 8 itself, drawn on a separate bitmap.
TEST_F(TrayCommandsTest, SpaceRedrawsTheDestinationTray) {
    clear_to_color(app->view, makecol(200, 0, 200));
    key[KEY_8] = 1;
    key[KEY_SPACE] = 1;
    TrayViewHandler(*app);
    TestBitmap expected(800, 600);
    app->trays[8].Draw(expected);
    EXPECT_EQ(DifferingPixels(app->trayImage, expected), 0);
    EXPECT_EQ(DifferingPixels(app->view, expected), 0);
}

TEST_F(TrayCommandsTest, RandomiseYesRefillsTheDestinationAndShowsIt) {
    std::vector<Plant> before[kTrayCount];
    for (int t = 0; t < kTrayCount; t++) before[t] = app->trays[t].plants;
    app->mode = ConfirmRandomise;
    app->destinationTray = 7;
    key[KEY_Y] = 1;
    // Seeded right before the handler, so that the first value it takes is the first of the seed.
    // Anything random put between these two lines would shift all the plants.
    srand(4242);
    ConfirmRandomiseHandler(*app);

    srand(4242);
    PlantTray fresh;  // the same 70 plants from the same draws
    EXPECT_TRUE(app->trays[7].plants == fresh.plants);
    for (int t = 0; t < kTrayCount; t++) {
        if (t == 7) continue;
        EXPECT_TRUE(app->trays[t].plants == before[t]) << t;
    }
    EXPECT_EQ(app->currentTray, 7);
    EXPECT_EQ(app->mode, TrayView);
    TestBitmap expected(800, 600);
    fresh.Draw(expected);
    EXPECT_EQ(DifferingPixels(app->view, expected), 0);
}

// The four prompts run one after another on the same app without a reset. Each must therefore hand
// back the tray view with tray 0 on show, which the checks confirm before the next prompt starts.
TEST_F(TrayCommandsTest, PromptsThatSayNoChangeNothing) {
    for (Mode promptMode : {ConfirmBreed, ConfirmRandomise, ConfirmMutate, ConfirmSweep}) {
        std::vector<Plant> before[kTrayCount];
        for (int t = 0; t < kTrayCount; t++) before[t] = app->trays[t].plants;
        // A copy of the view before the pass. The final comparison shows that refusing leaves the
        // picture as it was, as well as the plants.
        TestBitmap image(800, 600);
        blit(app->view, image, 0, 0, 0, 0, 800, 600);
        app->mode = promptMode;
        app->destinationTray = 4;
        key[KEY_N] = 1;
        RunHandler(*app);
        EXPECT_EQ(app->mode, TrayView);
        EXPECT_EQ(app->currentTray, 0);
        for (int t = 0; t < kTrayCount; t++) EXPECT_TRUE(app->trays[t].plants == before[t]) << t;
        EXPECT_EQ(DifferingPixels(app->view, image), 0);
    }
}

// The press is over cell (3, 2) and the release over (650, 330), which is cell (8, 4), so the
// parents tell which of the two positions Z and X used.
TEST_F(TrayCommandsTest, LeftClickWaitsForReleaseAndWinsOverRAndB) {
    mouse_x = kOverGrid.x;
    mouse_y = kOverGrid.y;
    mouse_b = 1;
    key[KEY_R] = 1;
    key[KEY_B] = 1;
    key[KEY_Z] = 1;
    key[KEY_X] = 1;
    // The handler blocks until the button is up, so the release has to come from a second thread,
    // started before the call. Without it the test would hang.
    std::thread user = ReleaseButtonsLater({650, 330});
    TrayViewHandler(*app);
    user.join();
    EXPECT_EQ(mouse_b, 0);
    EXPECT_EQ(app->mode, Enlarged);
    // R and B lose to the click but are still taken, so neither prompt opens later from a key left
    // down.
    EXPECT_EQ(key[KEY_R], 0);
    EXPECT_EQ(key[KEY_B], 0);
    // Z and X come after the wait and see where the pointer was let go.
    EXPECT_EQ(app->parent1Cell.column, 8);
    EXPECT_EQ(app->parent1Cell.row, 4);
    EXPECT_EQ(app->parent2Cell.column, 8);
    EXPECT_EQ(app->parent2Cell.row, 4);
}

TEST_F(TrayCommandsTest, LeftClickOverTheStatusAreaNeitherWaitsNorEnlarges) {
    mouse_x = kStatusArea.x;
    mouse_y = kStatusArea.y;
    mouse_b = 1;  // never released: a wait would not end
    TrayViewHandler(*app);
    EXPECT_EQ(app->mode, TrayView);
    EXPECT_EQ(mouse_b, 1);
    // The right button is no command of the tray view.
    mouse_x = kOverGrid.x;
    mouse_y = kOverGrid.y;
    // mouse_b is a set of bits, 1 for the left button and 2 for the right, so only the right one
    // is down here, this time over the grid.
    mouse_b = 2;
    TrayViewHandler(*app);
    EXPECT_EQ(app->mode, TrayView);
}
