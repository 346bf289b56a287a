// The help screen: every input a view takes is in its table and every row is taken, the
// tables fit the screen, the screen goes back to the very frame it covered, and what it says.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "app_history_fixture.h"
#include "hanging_plants.h"
#include "history/pedigree.h"
#include "history/tray_reconcile.h"
#include "pictures/pedigree_picture.h"
#include "shell/commands/history_commands.h"
#include "shell/frame.h"
#include "shell/modes.h"
#include "shell/views/album_view.h"
#include "shell/views/help_keys.h"
#include "shell/views/help_picture.h"
#include "test_support.h"
#include "tray_file_fixtures.h"
#include "trays/tray_drawing.h"

namespace {

// Over the cell (3,2), so the commands that need a plant under the pointer act.
constexpr Point kOverPlant = {3 * kCellSize + 10, 2 * kCellSize + 10};

// In the pedigree, over the plant itself at the foot of the tree; in the album, over its
// newest entry.
Point OverPointedPlant(Mode mode) {
    if (mode == Album) return {kCellSize / 2, kCellSize / 2};
    if (mode != Pedigree) return kOverPlant;
    const PedigreeCell foot = LayoutPedigree(kPedigreeGenerations, kGridWidth, kGridHeight)[0];
    return {foot.x + kCellSize / 2, foot.y + kCellSize / 2};
}

struct View {
    const char* name;
    Mode mode;
    const HelpTable* keys;
};

// Every mode with a help screen, from the mode table itself, so a new view is checked too.
std::vector<View> Views() {
    std::vector<View> views;
    for (int m = 0; m < kModeCount; m++) {
        const Mode mode = static_cast<Mode>(m);
        if (KeysOf(mode)) views.push_back({KeysOf(mode)->view, mode, KeysOf(mode)});
    }
    return views;
}

void PointAt(Point at) {
    mouse_x = at.x;
    mouse_y = at.y;
}

// Brings the app into the view as its own commands would.
void Enter(App& app, Mode mode) {
    ClearInput();
    PointAt(kOverPlant);
    if (mode == Enlarged || mode == Zoomed) EnterEnlargedView(app);
    if (mode == Zoomed) app.mode = Zoomed;
    if (mode == Pedigree) EnterPedigreeView(app, {3, 2});
    if (mode == Album) {
        if (!app.history) {
            ASSERT_NO_FATAL_FAILURE(GiveMemoryHistory(app));
        }
        // Two kept plants, so the keys that need one under the pointer find it.
        std::vector<AlbumEntry> kept;
        ASSERT_TRUE(ListAlbum(*app.history, &kept)) << app.history->error;
        for (size_t k = kept.size(); k < 2; k++)
            ASSERT_TRUE(KeepInAlbum(*app.history, "kept" + std::to_string(k),
                                    app.trays[0].plants[k], {0, static_cast<int>(k)}))
                << app.history->error;
        EnterAlbum(app);
    }
    PointAt(OverPointedPlant(mode));
}

// Back into the view after a probe, whatever the probe started: the enlarged view is the
// tray's again, with no drawing of its own left.
void Restore(App& app, Mode mode) {
    if (app.helpImage) destroy_bitmap(app.helpImage);
    app.helpImage = nullptr;
    StopEnlargedDrawing(app);
    app.enlargedFrom = TrayView;
    app.dragging = false;
    app.mode = mode;
    // The album's kept plants, whatever Tab showed.
    if (mode == Album) {
        app.album.gone = false;
        ReloadAlbum(app);
    }
    ClearInput();
    PointAt(OverPointedPlant(mode));
}

// One pass of the view with the key held (with Shift, or not): true when the view took it,
// by clearing it or by changing what it shows.
bool KeyTaken(App& app, Mode mode, int k, bool shift) {
    Restore(app, mode);
    key[k] = 1;
    key[KEY_LSHIFT] = shift;
    RunHandler(app);
    const bool taken = key[k] == 0 || app.mode != mode || app.dragging;
    Restore(app, mode);
    return taken;
}

// One pass with the buttons pressed, let go a little later.
bool ButtonsTaken(App& app, Mode mode, int buttons) {
    Restore(app, mode);
    mouse_b = buttons;
    std::thread user = ReleaseButtonsLater(OverPointedPlant(mode));
    RunHandler(app);
    user.join();
    const bool taken = app.mode != mode || app.dragging;
    Restore(app, mode);
    return taken;
}

bool InTables(const HelpTable& keys, int k, bool shift) {
    for (const HelpTable* table : {&keys, &kEveryViewKeys})
        for (int r = 0; r < table->count; r++)
            if (RowNamesKey(table->rows[r], k, shift)) return true;
    return false;
}

bool ButtonInTable(const HelpTable& keys, int button) {
    for (int r = 0; r < keys.count; r++)
        if (keys.rows[r].buttons & button) return true;
    return false;
}

// The text drawn alone in the library's font, compared with the picture where it should be.
long TextDiffers(BITMAP* picture, const char* text, int x, int y, int colour) {
    const int w = text_length(font, text), h = text_height(font);
    TestBitmap expected(w, h), seen(w, h);
    textout_ex(expected, font, text, 0, 0, colour, -1);
    blit(picture, seen, x, y, 0, 0, w, h);
    return DifferingPixels(expected, seen);
}

}  // namespace

// The album's views are entered with a history of their own, closed at the end.
class ViewsTest : public AppTest {
protected:
    void TearDown() override {
        CloseHistory(*app);
        AppTest::TearDown();
    }
};

using HelpKeys = ViewsTest;

// The check that keeps the tables true as keys are added: every key and button a view's
// handler takes must have its row, and every row must name an input the view takes.
TEST_F(HelpKeys, EveryInputAViewTakesIsInItsTableAndEveryRowIsTaken) {
    // Some keys write files (E exports the plant): they go to a scratch folder.
    ScopedWorkDir dir;
    for (const View& view : Views()) {
        SCOPED_TRACE(view.name);
        ASSERT_NO_FATAL_FAILURE(Enter(*app, view.mode));
        ASSERT_EQ(app->mode, view.mode);
        for (int k = 1; k < KEY_MODIFIERS; k++) {
            // Escape and F11 belong to the frame loop, which ends the run or switches the
            // screen before any handler.
            if (k == KEY_ESC || k == KEY_F11) continue;
            for (bool shift : {false, true}) {
                if (KeyTaken(*app, view.mode, k, shift)) {
                    EXPECT_TRUE(InTables(*view.keys, k, shift))
                        << "scancode " << k << (shift ? " with Shift" : "") << " has no row";
                }
            }
        }
        for (int button : {1, 2}) {
            if (ButtonsTaken(*app, view.mode, button)) {
                EXPECT_TRUE(ButtonInTable(*view.keys, button)) << "button " << button;
            }
        }
        for (const HelpTable* table : {view.keys, &kEveryViewKeys}) {
            for (int r = 0; r < table->count; r++) {
                const HelpRow& row = table->rows[r];
                SCOPED_TRACE(row.input);
                for (int k : row.keys) {
                    if (k != 0 && k != KEY_ESC && k != KEY_F11) {
                        EXPECT_TRUE(KeyTaken(*app, view.mode, k, row.shift)) << "scancode " << k;
                    }
                }
                for (int button : {1, 2}) {
                    if (row.buttons & button) {
                        EXPECT_TRUE(ButtonsTaken(*app, view.mode, button)) << "button " << button;
                    }
                }
            }
        }
        Restore(*app, TrayView);
    }
}

TEST(HelpTables, EveryTableFitsTheHelpScreen) {
    for (const View& view : Views()) {
        SCOPED_TRACE(view.name);
        EXPECT_LE(view.keys->count + 1 + kEveryViewKeys.count, kHelpMaxRows);
        for (const HelpTable* table : {view.keys, &kEveryViewKeys}) {
            for (int r = 0; r < table->count; r++) {
                const HelpRow& row = table->rows[r];
                EXPECT_LT(std::string(row.input).size(), size_t{kHelpInputColumns}) << row.input;
                EXPECT_LE(std::string(row.action).size(), size_t{kHelpActionColumns}) << row.action;
            }
        }
    }
}

TEST(HelpTables, TheFiveViewsHaveTablesOfTheirOwnAndThePromptsAndTheHelpNone) {
    const std::vector<View> views = Views();
    ASSERT_EQ(views.size(), 5u);
    EXPECT_EQ(views[TrayView].keys, &kTrayViewKeys);
    EXPECT_EQ(views[Enlarged].keys, &kEnlargedKeys);
    EXPECT_EQ(views[Zoomed].keys, &kZoomedKeys);
    EXPECT_EQ(views[3].mode, Pedigree);
    EXPECT_EQ(views[3].keys, &kPedigreeKeys);
    EXPECT_EQ(views[4].mode, Album);
    EXPECT_EQ(views[4].keys, &kAlbumKeys);
    // A name being typed takes every key as a character: H is no help there.
    for (Mode mode :
         {ConfirmBreed, ConfirmRandomise, Help, TypingName, ConfirmReplace, ConfirmForget})
        EXPECT_EQ(KeysOf(mode), nullptr);
}

using HelpScreen = ViewsTest;

TEST_F(HelpScreen, GoesBackToTheFrameItCoveredAndTakesTheKeyThatDidIt) {
    struct Way {
        const char* name;
        int key;
        int buttons;
    } const ways[] = {
        {"B, which would breed", KEY_B, 0},
        {"H again", KEY_H, 0},
        {"the right button", 0, 2},
    };
    for (const View& view : Views()) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(view.name) + ", back with " + way.name);
            ASSERT_NO_FATAL_FAILURE(Enter(*app, view.mode));
            ComposeBuffer(*app);
            TestBitmap before(800, 600);
            blit(app->buffer, before, 0, 0, 0, 0, 800, 600);

            key[KEY_F1] = 1;
            RunHandler(*app);
            ASSERT_EQ(app->mode, Help);
            EXPECT_EQ(key[KEY_F1], 0);
            EXPECT_EQ(app->helpFrom, view.mode);
            ComposeBuffer(*app);
            EXPECT_GT(DifferingPixels(app->buffer, before), 0);

            // A pass with nothing pressed stays on it.
            RunHandler(*app);
            EXPECT_EQ(app->mode, Help);

            std::thread user;
            if (way.key) key[way.key] = 1;
            mouse_b = way.buttons;
            if (way.buttons) user = ReleaseButtonsLater(OverPointedPlant(view.mode));
            RunHandler(*app);
            if (user.joinable()) user.join();
            EXPECT_EQ(app->mode, view.mode);
            if (way.key) {
                EXPECT_EQ(key[way.key], 0);
            }
            EXPECT_EQ(app->helpImage, nullptr);
            ComposeBuffer(*app);
            EXPECT_EQ(DifferingPixels(app->buffer, before), 0);
            Restore(*app, TrayView);
        }
    }
}

TEST_F(HelpScreen, ShiftAndTheLeftButtonStayOnIt) {
    key[KEY_LSHIFT] = 1;
    key[KEY_SLASH] = 1;
    RunHandler(*app);
    ASSERT_EQ(app->mode, Help) << "? is Shift+/";
    // The Shift of the ? is still down in the next passes.
    RunHandler(*app);
    EXPECT_EQ(app->mode, Help);
    key[KEY_LSHIFT] = 0;
    mouse_b = 1;
    RunHandler(*app);
    mouse_b = 0;
    EXPECT_EQ(app->mode, Help);
    key[KEY_SPACE] = 1;
    RunHandler(*app);
    EXPECT_EQ(app->mode, TrayView);
}

TEST_F(HelpScreen, SlashWithoutShiftAndHInAPromptDoNothing) {
    key[KEY_SLASH] = 1;
    RunHandler(*app);
    EXPECT_EQ(app->mode, TrayView);
    ClearInput();
    for (Mode prompt : {ConfirmBreed, ConfirmRandomise}) {
        app->mode = prompt;
        key[KEY_H] = 1;
        RunHandler(*app);
        EXPECT_EQ(app->mode, prompt);
        EXPECT_EQ(app->helpImage, nullptr);
    }
}

TEST_F(HelpScreen, ListsTheRowsOfTheViewItWasAskedIn) {
    const int yellow = makecol(255, 255, 0);
    for (const View& view : Views()) {
        SCOPED_TRACE(view.name);
        ASSERT_NO_FATAL_FAILURE(Enter(*app, view.mode));
        key[KEY_H] = 1;
        RunHandler(*app);
        ASSERT_NE(app->helpImage, nullptr);
        const std::string heading = std::string("Help: ") + view.keys->view;
        EXPECT_EQ(
            TextDiffers(app->helpImage, heading.c_str(), kHelpMargin, kHelpHeadingY, kColourWhite),
            0);
        int y = kHelpRowsY;
        for (int r = 0; r < view.keys->count; r++, y += kHelpRowHeight) {
            EXPECT_EQ(TextDiffers(app->helpImage, view.keys->rows[r].input, kHelpMargin, y, yellow),
                      0)
                << view.keys->rows[r].input;
        }
        y += kHelpRowHeight;
        EXPECT_EQ(TextDiffers(app->helpImage, kEveryViewKeys.rows[0].input, kHelpMargin, y, yellow),
                  0);
        Restore(*app, TrayView);
    }
}

TEST_F(HelpScreen, ShowsTheClipboardAsTheTrayDrawingDrawsItAtTwiceTheCellSize) {
    app->clipboard = app->trays[0].plants[23];
    key[KEY_H] = 1;
    RunHandler(*app);
    ASSERT_NE(app->helpImage, nullptr);
    TestBitmap expected(kHelpClipboardSize, kHelpClipboardSize);
    DrawTrayCells(expected, kHelpClipboardSize, {0}, {app->clipboard});
    TestBitmap seen(kHelpClipboardSize, kHelpClipboardSize);
    blit(app->helpImage, seen, kHelpMargin, kHelpInfoY + kHelpRowHeight, 0, 0, kHelpClipboardSize,
         kHelpClipboardSize);
    EXPECT_EQ(DifferingPixels(expected, seen), 0);
    EXPECT_EQ(TextDiffers(app->helpImage, "Clipboard:", kHelpMargin, kHelpInfoY, kColourWhite), 0);
}

TEST_F(HelpScreen, AClipboardThatNeverFinishesHoldsItUpNoLongerThanTheBudget) {
    app->clipboard = HangingPlant(5, 0.97f, 30.0f);
    app->drawings.budgetSeconds = 0.1;
    const auto started = std::chrono::steady_clock::now();
    key[KEY_H] = 1;
    RunHandler(*app);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    ASSERT_EQ(app->mode, Help);
    EXPECT_EQ(
        TextDiffers(app->helpImage, "Clipboard (in part):", kHelpMargin, kHelpInfoY, kColourWhite),
        0);
}

TEST_F(HelpScreen, InfoLinesSayWhatTheRunHolds) {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    const std::string save = std::string(here) + "/Save/";

    // Without a Save folder, a history or any action yet.
    EXPECT_EQ(HelpInfoLines(*app),
              (std::vector<std::string>{
                  "Last action: none yet", "Trays kept in: nowhere: no Save/ folder",
                  "History: none in this run", "Mutation strength: 2, for this run only"}));

    app->saveFolder = true;
    ASSERT_NO_FATAL_FAILURE(GiveMemoryHistory(*app));
    app->clipboard = app->trays[0].plants[0];
    mouse_x = kOverPlant.x;
    mouse_y = kOverPlant.y;
    key[KEY_V] = 1;
    TrayViewHandler(*app);
    const std::vector<std::string> lines = HelpInfoLines(*app);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "Last action: Pasted into tray 0 (3,2)");
    // The folder's name may take more than one line.
    std::string kept;
    for (size_t i = 1; i + 2 < lines.size(); i++) kept += lines[i];
    EXPECT_EQ(kept, "Trays kept in: " + save);
    // Ten first states and the paste.
    EXPECT_EQ(lines[lines.size() - 2],
              "History: 11 steps recorded, 1 to undo, 0 to redo, for this run only");
    EXPECT_EQ(lines.back(), "Mutation strength: 2, for this run only");
    CloseHistory(*app);
}

TEST_F(HelpScreen, ALongFolderNameIsShownWholeOverSeveralLines) {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    char scratch[] = "/tmp/help-screen-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    std::string deep = scratch;
    std::vector<std::string> made;
    for (int level = 0; level < 6; level++) {
        deep += "/a-folder-name-of-some-length";
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
        made.push_back(deep);
    }
    ASSERT_EQ(chdir(deep.c_str()), 0);
    char real[PATH_MAX];
    ASSERT_NE(getcwd(real, sizeof real), nullptr);
    app->saveFolder = true;
    const std::vector<std::string> lines = HelpInfoLines(*app);
    ASSERT_EQ(chdir(here), 0);
    for (auto d = made.rbegin(); d != made.rend(); ++d) rmdir(d->c_str());
    rmdir(scratch);

    const std::string whole = std::string("Trays kept in: ") + real + "/Save/";
    ASSERT_GT(whole.size(), size_t{kHelpInfoColumns});
    std::string joined;
    for (size_t i = 1; i + 2 < lines.size(); i++) {
        EXPECT_LE(lines[i].size(), size_t{kHelpInfoColumns});
        joined += lines[i];
    }
    EXPECT_EQ(joined, whole);
}

TEST_F(HelpScreen, CellsThatGrewUnderItAreOnShowOnceBack) {
    key[KEY_H] = 1;
    RunHandler(*app);
    ASSERT_EQ(app->mode, Help);
    // A cell finishing meanwhile goes into trayImage only, as the help screen covers view.
    rectfill(app->trayImage, 160, 80, 239, 159, makecol(0, 200, 0));
    ASSERT_FALSE(ShowGrowingDrawings(*app));
    key[KEY_N] = 1;
    RunHandler(*app);
    ASSERT_EQ(app->mode, TrayView);
    EXPECT_EQ(DifferingPixels(app->view, app->trayImage), 0);
}
