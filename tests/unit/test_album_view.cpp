// The album in the shell: the name typed after A (taps in order, Backspace, the limit, refused
// characters, Escape that cancels and quits nothing), the replace prompt, and the album's pages
// and actions.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app_history_fixture.h"
#include "history/album.h"
#include "shell/machine/key_taps.h"
#include "shell/modes.h"
#include "shell/views/album_view.h"
#include "shell/views/name_entry.h"
#include "test_support.h"

namespace {

constexpr int kRelease = 0x80;
constexpr unsigned kShift = 1u << (KEY_LSHIFT - KEY_MODIFIERS);
// Over the tray's cell (3,2), and over the album's third place of its second row.
constexpr Point kOverCell = {3 * kCellSize + 10, 2 * kCellSize + 10};
constexpr Point kOverAlbumPlace = {2 * kCellSize + 10, kAlbumRowHeight + 10};

void PointAt(Point at) {
    mouse_x = at.x;
    mouse_y = at.y;
}

// A tap as the library reports it: key[] set and the callback told, then both let go, all
// between two passes, so only the callback's ring holds it.
void Tap(int k, bool shift = false) {
    if (shift) NoteKeyEvent(KEY_LSHIFT);
    key[k] = 1;
    NoteKeyEvent(k);
    key[k] = 0;
    NoteKeyEvent(k | kRelease);
    if (shift) NoteKeyEvent(KEY_LSHIFT | kRelease);
}

int KeyOf(char c) {
    if (c >= 'a' && c <= 'z') return KEY_A + (c - 'a');
    if (c >= '0' && c <= '9') return KEY_0 + (c - '0');
    if (c == ' ') return KEY_SPACE;
    if (c == '.') return KEY_STOP;
    return KEY_MINUS;
}

// Taps the text, a capital or '_' with Shift, as fast as a typist can: all before one pass.
void Type(const std::string& text) {
    for (char c : text) {
        const bool shift = (c >= 'A' && c <= 'Z') || c == '_';
        Tap(KeyOf(shift && c != '_' ? static_cast<char>(c - 'A' + 'a') : c), shift);
    }
}

std::vector<std::string> AlbumNames(HistoryStore& store) {
    std::vector<AlbumEntry> entries;
    EXPECT_TRUE(ListAlbum(store, &entries)) << store.error;
    std::vector<std::string> names;
    for (const AlbumEntry& entry : entries) names.push_back(entry.name);
    return names;
}

class AlbumViewTest : public AppWithHistoryTest {
protected:
    void SetUp() override {
        AppWithHistoryTest::SetUp();
        ForgetKeyTaps();
    }
    void TearDown() override {
        ForgetKeyTaps();
        AppWithHistoryTest::TearDown();
    }
    // One pass of the frame loop's command stage, with its Escape test.
    bool Pass() {
        PutBackKeyTap();
        const bool quits = EscapeQuits(*app) && key[KEY_ESC];
        if (!quits) RunHandler(*app);
        TakeBackKeyTap();
        return !quits;
    }
    // A pressed over the cell (3,2) of the tray on show, held for one pass as the library
    // reports it.
    void AskName() {
        PointAt(kOverCell);
        key[KEY_A] = 1;
        NoteKeyEvent(KEY_A);
        Pass();
        key[KEY_A] = 0;
        NoteKeyEvent(KEY_A | kRelease);
    }
    // Then the name typed and Enter.
    void KeepCell(const std::string& name) {
        AskName();
        ASSERT_EQ(app->mode, TypingName);
        Type(name);
        Tap(KEY_ENTER);
        Pass();
    }
    Plant CellPlant() const { return app->trays[app->currentTray].GetPlant(3, 2); }
};

}  // namespace

TEST(NameTyping, EachPressTypesOrEditsOrEndsTheName) {
    struct Case {
        const char* what;
        std::string before;
        KeyPress press;
        Typed typed;
        std::string after;
    };
    const std::string full(kAlbumNameMost, 'x');
    const Case cases[] = {
        {"a letter", "fer", {KEY_N, 0}, Typed::Changed, "fern"},
        {"a capital with Shift", "", {KEY_F, kShift}, Typed::Changed, "F"},
        {"a digit", "fern", {KEY_2, 0}, Typed::Changed, "fern2"},
        {"a keypad digit", "fern", {KEY_7_PAD, 0}, Typed::Changed, "fern7"},
        {"a space", "red", {KEY_SPACE, 0}, Typed::Changed, "red "},
        {"a minus", "red", {KEY_MINUS, 0}, Typed::Changed, "red-"},
        {"an underscore with Shift", "red", {KEY_MINUS, kShift}, Typed::Changed, "red_"},
        {"a full stop", "v1", {KEY_STOP, 0}, Typed::Changed, "v1."},
        {"Backspace", "fern", {KEY_BACKSPACE, 0}, Typed::Changed, "fer"},
        {"Backspace on nothing", "", {KEY_BACKSPACE, 0}, Typed::Nothing, ""},
        {"a comma is refused", "a", {KEY_COMMA, 0}, Typed::Nothing, "a"},
        {"a slash is refused", "a", {KEY_SLASH, 0}, Typed::Nothing, "a"},
        {"Shift+1 is refused", "a", {KEY_1, kShift}, Typed::Nothing, "a"},
        {"a letter past the limit", full, {KEY_A, 0}, Typed::Nothing, full},
        {"Backspace at the limit", full, {KEY_BACKSPACE, 0}, Typed::Changed, full.substr(1)},
        {"Enter", "fern", {KEY_ENTER, 0}, Typed::Enter, "fern"},
        {"the keypad's Enter", "fern", {KEY_ENTER_PAD, 0}, Typed::Enter, "fern"},
        {"Escape", "fern", {KEY_ESC, 0}, Typed::Cancel, "fern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = c.before;
        EXPECT_EQ(TypeIntoName(&name, c.press), c.typed);
        EXPECT_EQ(name, c.after);
    }
}

TEST_F(AlbumViewTest, ANameTappedFastKeepsThePlantAndRunsNoCommandOfItsKeys) {
    const std::vector<Plant> trayBefore = app->trays[0].plants;
    // b breeds, r refills, m mutates, u undoes in the tray view: here they are only letters.
    ASSERT_NO_FATAL_FAILURE(KeepCell("Bramble mu_2.x"));
    EXPECT_EQ(app->mode, TrayView);
    EXPECT_EQ(app->trays[0].plants, trayBefore);
    AlbumEntry entry;
    ASSERT_TRUE(FindAlbumEntry(*app->history, "Bramble mu_2.x", &entry)) << app->history->error;
    EXPECT_EQ(entry.plant, CellPlant());
    EXPECT_EQ(entry.from.tray, 0);
    EXPECT_EQ(entry.from.cell, 3 + 2 * kColumns);
    EXPECT_EQ(app->message.text, "Kept tray 0 (3,2) as \"Bramble mu_2.x\"");
    // Nothing of the name is left to act in a later pass.
    for (int pass = 0; pass < 5; pass++) Pass();
    EXPECT_EQ(app->mode, TrayView);
}

TEST_F(AlbumViewTest, TheNameKeepsItsCharactersInOrderWithBackspaceAndTheLimit) {
    AskName();
    ASSERT_EQ(app->mode, TypingName);
    Type("ferx");
    Tap(KEY_BACKSPACE);
    Type("n");
    Pass();
    EXPECT_EQ(app->nameEntry.name, "fern");
    Type(std::string(40, 'z'));
    Pass();
    EXPECT_EQ(app->nameEntry.name, "fern" + std::string(kAlbumNameMost - 4, 'z'));
    Tap(KEY_ENTER);
    Pass();
    EXPECT_EQ(AlbumNames(*app->history),
              std::vector<std::string>{"fern" + std::string(kAlbumNameMost - 4, 'z')});
}

TEST_F(AlbumViewTest, EscapeCancelsTheNameAndQuitsNothingUntilLetGo) {
    AskName();
    Type("fern");
    EXPECT_TRUE(Pass());
    // Escape held down, as a user presses it: the pass does not end the run.
    key[KEY_ESC] = 1;
    NoteKeyEvent(KEY_ESC);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(app->mode, TrayView);
    EXPECT_TRUE(AlbumNames(*app->history).empty());
    EXPECT_EQ(app->message.text, "Nothing kept");
    // Still held: the library may set key[] again with the keyboard's repeat.
    key[KEY_ESC] = 1;
    EXPECT_TRUE(Pass());
    key[KEY_ESC] = 0;
    NoteKeyEvent(KEY_ESC | kRelease);
    EXPECT_TRUE(Pass());
    // A new press quits as ever.
    key[KEY_ESC] = 1;
    NoteKeyEvent(KEY_ESC);
    EXPECT_FALSE(Pass());
    key[KEY_ESC] = 0;
    NoteKeyEvent(KEY_ESC | kRelease);
}

TEST_F(AlbumViewTest, TheRightButtonCancelsTheName) {
    AskName();
    Type("fern");
    mouse_b = 2;
    std::thread user = ReleaseButtonsLater(kOverCell);
    Pass();
    user.join();
    EXPECT_EQ(app->mode, TrayView);
    EXPECT_TRUE(AlbumNames(*app->history).empty());
}

TEST_F(AlbumViewTest, EnterOnNoNameOrSpacesAloneKeepsNothingAndTheTypingGoesOn) {
    AskName();
    Tap(KEY_ENTER);
    Pass();
    EXPECT_EQ(app->mode, TypingName);
    Type("  ");
    Tap(KEY_ENTER);
    Pass();
    EXPECT_EQ(app->mode, TypingName);
    EXPECT_TRUE(AlbumNames(*app->history).empty());
    EXPECT_EQ(app->nameEntry.name, "  ");
    Tap(KEY_BACKSPACE);
    Tap(KEY_BACKSPACE);
    Type("ok");
    Tap(KEY_ENTER);
    Pass();
    EXPECT_EQ(AlbumNames(*app->history), std::vector<std::string>{"ok"});
}

TEST_F(AlbumViewTest, KeysTypedAfterEnterActInTheirTurn) {
    AskName();
    Type("fern");
    Tap(KEY_ENTER);
    Tap(KEY_B);
    Pass();
    EXPECT_EQ(AlbumNames(*app->history), std::vector<std::string>{"fern"});
    Pass();
    EXPECT_EQ(app->mode, ConfirmBreed);
}

TEST_F(AlbumViewTest, ANameTakenAsksToReplaceItNKeepsTheNameYReplaces) {
    ASSERT_NO_FATAL_FAILURE(KeepCell("fern"));
    app->currentTray = 1;
    TrayRedraw(*app);
    ASSERT_NE(CellPlant(), app->trays[0].GetPlant(3, 2));
    ASSERT_NO_FATAL_FAILURE(KeepCell("fern"));
    ASSERT_EQ(app->mode, ConfirmReplace);
    key[KEY_N] = 1;
    Pass();
    EXPECT_EQ(app->mode, TypingName);
    EXPECT_EQ(app->nameEntry.name, "fern");
    AlbumEntry entry;
    ASSERT_TRUE(FindAlbumEntry(*app->history, "fern", &entry));
    EXPECT_EQ(entry.plant, app->trays[0].GetPlant(3, 2));
    Tap(KEY_ENTER);
    Pass();
    ASSERT_EQ(app->mode, ConfirmReplace);
    key[KEY_Y] = 1;
    Pass();
    EXPECT_EQ(app->mode, TrayView);
    ASSERT_TRUE(FindAlbumEntry(*app->history, "fern", &entry));
    EXPECT_EQ(entry.plant, CellPlant());
    EXPECT_EQ(AlbumNames(*app->history), std::vector<std::string>{"fern"});
}

// Escape at the replace question goes back to the name as typed, as N does: it never quits.
TEST_F(AlbumViewTest, EscapeAtTheReplaceQuestionGoesBackToTheNameAndQuitsNothing) {
    ASSERT_NO_FATAL_FAILURE(KeepCell("fern"));
    app->currentTray = 1;
    TrayRedraw(*app);
    ASSERT_NO_FATAL_FAILURE(KeepCell("fern"));
    ASSERT_EQ(app->mode, ConfirmReplace);
    key[KEY_ESC] = 1;
    NoteKeyEvent(KEY_ESC);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(app->mode, TypingName);
    EXPECT_EQ(app->nameEntry.name, "fern");
    // Still held as typing goes on: no quit, and the name stays.
    EXPECT_TRUE(Pass());
    EXPECT_EQ(app->nameEntry.name, "fern");
    key[KEY_ESC] = 0;
    NoteKeyEvent(KEY_ESC | kRelease);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(app->mode, TypingName);
    EXPECT_EQ(app->nameEntry.name, "fern");
}

TEST(AlbumPages, PagesPlacesAndLabels) {
    EXPECT_EQ(AlbumPages(0), 1);
    EXPECT_EQ(AlbumPages(kAlbumPerPage), 1);
    EXPECT_EQ(AlbumPages(kAlbumPerPage + 1), 2);
    EXPECT_EQ(AlbumPlaceAt(0, 0), 0);
    EXPECT_EQ(AlbumPlaceAt(799, 0), 9);
    // A label belongs to the cell above it.
    EXPECT_EQ(AlbumPlaceAt(85, kAlbumRowHeight - 1), 1);
    EXPECT_EQ(AlbumPlaceAt(0, kAlbumRowHeight), kAlbumColumns);
    EXPECT_EQ(AlbumPlaceAt(799, kAlbumRows * kAlbumRowHeight - 1), kAlbumPerPage - 1);
    EXPECT_EQ(AlbumPlaceAt(0, kAlbumRows * kAlbumRowHeight), -1);
    EXPECT_EQ(AlbumPlaceAt(-1, 0), -1);
    // The longest name fits its label whole.
    const std::string longest(kAlbumNameMost, 'n');
    std::string joined;
    for (const std::string& line : LabelLines(longest)) joined += line;
    EXPECT_EQ(joined, longest);
    EXPECT_EQ(LabelLines("fern"), std::vector<std::string>{"fern"});
    // Wrapped at the spaces where it fits, a word too long for a line cut.
    EXPECT_EQ(LabelLines("red fern 2"), (std::vector<std::string>{"red fern", "2"}));
    EXPECT_EQ(LabelLines("59 min ago"), (std::vector<std::string>{"59 min", "ago"}));
    EXPECT_EQ(LabelLines("bramblebush x"), (std::vector<std::string>{"bramblebu", "sh x"}));
    // A name whose words would need more lines than there are is cut into whole lines.
    const std::string words = "a bbbbbbbb c dddddddd e ffffffff";
    EXPECT_EQ(LabelLines(words).size(), size_t{kAlbumLabelLines});
    std::string whole;
    for (const std::string& line : LabelLines(words)) whole += line;
    EXPECT_EQ(whole, words);
    for (const std::string& line : LabelLines(words))
        EXPECT_LE(line.size(), size_t{kAlbumLabelColumns});
}

TEST(AlbumPages, WhenAPlantLeftInAFewWordsThenTheDate) {
    const int64_t now = 1800000000;
    EXPECT_EQ(WhenText(now - 5, now), "just now");
    EXPECT_EQ(WhenText(now - 3 * 60 - 5, now), "3 min ago");
    EXPECT_EQ(WhenText(now - 5 * 3600, now), "5 h ago");
    EXPECT_EQ(WhenText(now - 2 * 86400, now), "2 d ago");
    EXPECT_EQ(WhenText(now - 30 * 86400, now).size(), 11u) << "03 Jan 2027";
    EXPECT_STREQ(HowGone(StepKind::Randomise), "refilled");
    EXPECT_STREQ(HowGone(StepKind::Breed), "bred over");
}

TEST_F(AlbumViewTest, TheAlbumPagesNewestFirstWithTheKeysAndTheWheel) {
    // 55 plants kept: a page of 50 and one of 5, the newest first.
    for (int i = 0; i < kAlbumPerPage + 5; i++)
        ASSERT_TRUE(KeepInAlbum(*app->history, "p" + std::to_string(i),
                                app->trays[i / kPlantsPerTray].plants[i % kPlantsPerTray], {}))
            << app->history->error;
    key[KEY_L] = 1;
    Pass();
    ASSERT_EQ(app->mode, Album);
    EXPECT_EQ(app->album.page, 0);
    ASSERT_EQ(app->album.entries.size(), size_t{kAlbumPerPage + 5});
    EXPECT_EQ(app->album.entries.front().name, "p54");
    key[KEY_PGDN] = 1;
    Pass();
    EXPECT_EQ(app->album.page, 1);
    key[KEY_PGDN] = 1;
    Pass();
    EXPECT_EQ(app->album.page, 1) << "no page past the last";
    // The page's first place is the 51st newest.
    PointAt({10, 10});
    key[KEY_C] = 1;
    Pass();
    EXPECT_EQ(app->clipboard, app->album.entries[kAlbumPerPage].plant);
    EXPECT_EQ(app->clipboardFrom, "\"p4\" of the album");
    // Over a place with no plant, C is left alone.
    PointAt({9 * kCellSize + 10, 10 + 4 * kAlbumRowHeight});
    key[KEY_C] = 1;
    Pass();
    EXPECT_EQ(key[KEY_C], 1);
    key[KEY_C] = 0;
    mouse_z += 1;
    Pass();
    EXPECT_EQ(app->album.page, 0) << "a notch up is the page before";
    key[KEY_PGUP] = 1;
    Pass();
    EXPECT_EQ(app->album.page, 0);
}

TEST_F(AlbumViewTest, DeleteForgetsAfterYAndRRenames) {
    ASSERT_NO_FATAL_FAILURE(KeepCell("first"));
    ASSERT_NO_FATAL_FAILURE(KeepCell("second"));
    key[KEY_L] = 1;
    Pass();
    ASSERT_EQ(app->mode, Album);
    // The newest is the first place.
    PointAt({10, 10});
    key[KEY_DEL] = 1;
    Pass();
    ASSERT_EQ(app->mode, ConfirmForget);
    key[KEY_N] = 1;
    Pass();
    EXPECT_EQ(app->mode, Album);
    EXPECT_EQ(AlbumNames(*app->history), (std::vector<std::string>{"second", "first"}));
    key[KEY_DEL] = 1;
    Pass();
    key[KEY_Y] = 1;
    Pass();
    EXPECT_EQ(app->mode, Album);
    EXPECT_EQ(AlbumNames(*app->history), std::vector<std::string>{"first"});
    EXPECT_EQ(app->message.text, "Forgot \"second\"");
    // R: the name to edit, Enter renames.
    key[KEY_R] = 1;
    NoteKeyEvent(KEY_R);
    Pass();
    ASSERT_EQ(app->mode, TypingName);
    EXPECT_EQ(app->nameEntry.name, "first");
    Type("-one");
    Tap(KEY_ENTER);
    Pass();
    EXPECT_EQ(app->mode, Album);
    EXPECT_EQ(AlbumNames(*app->history), std::vector<std::string>{"first-one"});
    EXPECT_EQ(app->album.entries.front().name, "first-one");
}

TEST_F(AlbumViewTest, AClickEnlargesAnEntryAndTheRightButtonComesBack) {
    ASSERT_NO_FATAL_FAILURE(KeepCell("fern"));
    key[KEY_L] = 1;
    Pass();
    PointAt({10, 10});
    mouse_b = 1;
    std::thread user = ReleaseButtonsLater({10, 10});
    Pass();
    user.join();
    ASSERT_EQ(app->mode, Enlarged);
    EXPECT_EQ(app->enlargedFrom, Album);
    EXPECT_EQ(app->enlargedPlant, CellPlant());
    mouse_b = 2;
    user = ReleaseButtonsLater({10, 10});
    Pass();
    user.join();
    EXPECT_EQ(app->mode, Album);
    // And from the album, the right button back to the tray view as it was.
    mouse_b = 2;
    user = ReleaseButtonsLater({10, 10});
    Pass();
    user.join();
    EXPECT_EQ(app->mode, TrayView);
    EXPECT_EQ(DifferingPixels(app->trayImage, app->view), 0);
}

TEST_F(AlbumViewTest, UAndShiftUTakeTheAlbumsStepsBackAndForthAndTheAlbumShowsIt) {
    ASSERT_NO_FATAL_FAILURE(KeepCell("fern"));
    key[KEY_L] = 1;
    Pass();
    PointAt({10, 10});
    key[KEY_R] = 1;
    NoteKeyEvent(KEY_R);
    Pass();
    key[KEY_R] = 0;
    NoteKeyEvent(KEY_R | kRelease);
    for (int k = 0; k < 4; k++) Tap(KEY_BACKSPACE);
    Type("fir");
    Tap(KEY_ENTER);
    Pass();
    ASSERT_EQ(AlbumNames(*app->history), std::vector<std::string>{"fir"});
    key[KEY_DEL] = 1;
    Pass();
    key[KEY_Y] = 1;
    Pass();
    ASSERT_TRUE(app->album.entries.empty());
    const struct {
        bool redo;
        const char* message;
        std::vector<std::string> shown;
    } steps[] = {
        {false, "Undid forgetting \"fir\"", {"fir"}},
        {false, "Undid renaming \"fern\" to \"fir\"", {"fern"}},
        {false, "Undid keeping \"fern\"", {}},
        {true, "Redid keeping \"fern\"", {"fern"}},
        {true, "Redid renaming \"fern\" to \"fir\"", {"fir"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        key[KEY_U] = 1;
        key[KEY_LSHIFT] = step.redo;
        Pass();
        key[KEY_LSHIFT] = 0;
        EXPECT_EQ(app->mode, Album);
        EXPECT_EQ(app->message.text.rfind(step.message, 0), 0u) << app->message.text;
        std::vector<std::string> shown;
        for (const AlbumEntry& entry : app->album.entries) shown.push_back(entry.name);
        EXPECT_EQ(shown, step.shown);
    }
    // The tray on show was never touched.
    EXPECT_EQ(app->currentTray, 0);
}

TEST_F(AlbumViewTest, TabShowsThePlantsARefillOverwroteAndCBringsOneBack) {
    const std::vector<Plant> before = app->trays[0].plants;
    app->destinationTray = 0;
    RefillDestinationTray(*app);
    key[KEY_L] = 1;
    Pass();
    key[KEY_TAB] = 1;
    Pass();
    ASSERT_TRUE(app->album.gone);
    ASSERT_EQ(app->album.gonePlaces.size(), size_t{kPlantsPerTray});
    const GonePlace& first = app->album.gonePlaces.front();
    EXPECT_EQ(first.how, StepKind::Randomise);
    EXPECT_EQ(first.tray, 0);
    PointAt({10, 10});
    key[KEY_C] = 1;
    Pass();
    EXPECT_EQ(app->clipboard, before[first.cell]);
    // Enlarged, A keeps it with the cell it left, and it is gone no more.
    const GonePlace left = first;
    mouse_b = 1;
    std::thread user = ReleaseButtonsLater({10, 10});
    Pass();
    user.join();
    ASSERT_EQ(app->mode, Enlarged);
    key[KEY_A] = 1;
    NoteKeyEvent(KEY_A);
    Pass();
    key[KEY_A] = 0;
    NoteKeyEvent(KEY_A | kRelease);
    ASSERT_EQ(app->mode, TypingName);
    Type("back");
    Tap(KEY_ENTER);
    Pass();
    EXPECT_EQ(app->mode, Enlarged);
    AlbumEntry entry;
    ASSERT_TRUE(FindAlbumEntry(*app->history, "back", &entry)) << app->history->error;
    EXPECT_EQ(entry.plant, before[left.cell]);
    EXPECT_EQ(entry.from.tray, left.tray);
    EXPECT_EQ(entry.from.cell, left.cell);
    mouse_b = 2;
    user = ReleaseButtonsLater({10, 10});
    Pass();
    user.join();
    ASSERT_EQ(app->mode, Album);
    EXPECT_EQ(app->album.gonePlaces.size(), size_t{kPlantsPerTray - 1});
    // Tab again: the album.
    key[KEY_TAB] = 1;
    Pass();
    EXPECT_FALSE(app->album.gone);
    EXPECT_EQ(AlbumNames(*app->history), std::vector<std::string>{"back"});
}

TEST_F(AlbumViewTest, AStepTheAlbumRefusesSaysWhyAndLeavesTheHistoryAsItWas) {
    ASSERT_NO_FATAL_FAILURE(KeepCell("fern"));
    RecordForgetStep(*app, "nobody");
    RecordRenameStep(*app, "nobody", "somebody");
    // A history given up for the refusal would go on in memory from the trays, with no album.
    EXPECT_EQ(AlbumNames(*app->history), std::vector<std::string>{"fern"});
    EXPECT_NE(app->message.text.find("nobody"), std::string::npos) << app->message.text;
    EXPECT_TRUE(app->pendingSteps.steps.empty());
}
