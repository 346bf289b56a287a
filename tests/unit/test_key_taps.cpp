// Keys tapped during waits: which presses are kept, and how the kept taps come back to the
// handlers one pass at a time, modifiers and all.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app_fixture.h"
#include "hanging_plants.h"
#include "shell/machine/key_taps.h"
#include "shell/modes.h"

namespace {

constexpr int kRelease = 0x80;

// The library sets key[] and then reports the scancode to the callback.
void Press(int k) {
    key[k] = 1;
    NoteKeyEvent(k);
}
void Release(int k) {
    key[k] = 0;
    NoteKeyEvent(k | kRelease);
}
void Tap(int k) {
    Press(k);
    Release(k);
}

class KeyTapsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ForgetKeyTaps();
    }
    void TearDown() override {
        ForgetKeyTaps();
        AppTest::TearDown();
    }
    // One pass of the frame loop's command stage.
    void Pass() {
        PutBackKeyTap();
        RunHandler(*app);
        TakeBackKeyTap();
    }
};

}  // namespace

TEST(KeyTaps, PressesMissedAreTheTapsOfKeysUpAtTheEnd) {
    struct Case {
        const char* what;
        std::vector<KeyPress> presses;
        std::vector<int> downAtEnd;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"a tap", {{KEY_R, 0}}, {}, {KEY_R}},
        {"a key still down: the frame loop sees it", {{KEY_R, 0}}, {KEY_R}, {}},
        {"two taps of one key, in order", {{KEY_U, 0}, {KEY_U, 0}}, {}, {KEY_U, KEY_U}},
        {"a tap and then a hold of one key", {{KEY_U, 0}, {KEY_U, 0}}, {KEY_U}, {KEY_U}},
        {"taps of two keys, in the order pressed", {{KEY_R, 0}, {KEY_Y, 0}}, {}, {KEY_R, KEY_Y}},
        {"a modifier is no tap of its own", {{KEY_LSHIFT, 0}}, {}, {}},
    };
    for (const Case& c : cases) {
        char down[KEY_MAX] = {};
        for (int k : c.downAtEnd) down[k] = 1;
        std::vector<int> kept;
        for (const KeyPress& tap : TapsMissed(c.presses, down)) kept.push_back(tap.key);
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

TEST_F(KeyTapsTest, OnlyPressesDuringAWaitAreKept) {
    // Down before the wait and consumed then: its release during the wait is no tap.
    Press(KEY_SPACE);
    key[KEY_SPACE] = 0;
    BeginKeyWait();
    Release(KEY_SPACE);
    // Pressed during the wait and still down at its end: the frame loop sees it.
    Press(KEY_B);
    EndKeyWait();
    EXPECT_FALSE(KeyTapKept(KEY_SPACE));
    EXPECT_FALSE(KeyTapKept(KEY_B));
    Release(KEY_B);
    // Tapped with no wait going on: the frame loop had its chance.
    Tap(KEY_R);
    BeginKeyWait();
    EndKeyWait();
    EXPECT_FALSE(KeyTapKept(KEY_R));
}

TEST_F(KeyTapsTest, AKeyHeldWhenTheFocusLeftIsNotHeldAfterwards) {
    // U held and taken by its handler; the focus leaves and U is let go in another window,
    // so its release never comes here. The library lets go only of what key[] still holds.
    Press(KEY_U);
    key[KEY_U] = 0;
    ForgetHeldKeys();
    // Back in the window, a tap of U in a wait is a new press, kept for the frame loop.
    BeginKeyWait();
    Tap(KEY_U);
    EndKeyWait();
    EXPECT_TRUE(KeyTapKept(KEY_U)) << "the tap after the focus came back was lost";
}

TEST_F(KeyTapsTest, NestedWaitsKeepATapOnce) {
    BeginKeyWait();
    BeginKeyWait();
    Tap(KEY_N);
    EndKeyWait();
    EXPECT_FALSE(KeyTapKept(KEY_N)) << "kept only when the outermost wait ends";
    EndKeyWait();
    EXPECT_TRUE(KeyTapKept(KEY_N));
    PutBackKeyTap();
    TakeBackKeyTap();
    EXPECT_FALSE(KeyTapKept(KEY_N)) << "and handed out once";
}

// R and then N tapped during one wait: the prompt comes in one pass, N answers it in the next.
TEST_F(KeyTapsTest, KeptTapsComeOneAPassInOrder) {
    BeginKeyWait();
    Tap(KEY_R);
    Tap(KEY_N);
    EndKeyWait();
    Pass();
    EXPECT_EQ(app->mode, ConfirmRandomise);
    EXPECT_EQ(key[KEY_R], 0);
    EXPECT_EQ(key[KEY_N], 0) << "N waits for its own pass";
    Pass();
    EXPECT_EQ(app->mode, TrayView);
    EXPECT_FALSE(KeyTapKept(KEY_N));
}

// A tap that its pass does not take is gone after that pass, so it never acts later as if
// it were still down; one the user holds again by then stays, as any held key does.
TEST_F(KeyTapsTest, AKeptTapLastsOnePassUnlessHeldAgain) {
    BeginKeyWait();
    Tap(KEY_Y);
    Tap(KEY_Y);
    EndKeyWait();
    Pass();
    EXPECT_EQ(key[KEY_Y], 0) << "Y is no command of the tray view";
    PutBackKeyTap();
    ASSERT_NE(key[KEY_Y], 0);
    NoteKeyEvent(KEY_Y);  // pressed again while its pass runs
    RunHandler(*app);
    TakeBackKeyTap();
    EXPECT_NE(key[KEY_Y], 0);
    Release(KEY_Y);
}

// Shift+U tapped during a wait comes back with its shift, so it redoes instead of undoing.
TEST_F(KeyTapsTest, AKeptTapBringsItsModifiers) {
    BeginKeyWait();
    Press(KEY_LSHIFT);
    Tap(KEY_U);
    Release(KEY_LSHIFT);
    EndKeyWait();
    PutBackKeyTap();
    EXPECT_NE(key[KEY_U], 0);
    EXPECT_NE(key[KEY_LSHIFT], 0);
    TakeBackKeyTap();
    EXPECT_EQ(key[KEY_U], 0);
    EXPECT_EQ(key[KEY_LSHIFT], 0);
}

// A redraw of a never-ending tray waits its whole budget; a key tapped meanwhile is kept,
// and a kept Escape ends the next drawing's wait at once.
TEST_F(KeyTapsTest, ADrawingsWaitKeepsTapsAndAKeptEscapeEndsTheNext) {
    // Long enough that the taps come well inside the wait, however slow the build.
    app->drawings.budgetSeconds = 1.5;
    for (Plant& plant : app->trays[0].plants) plant = HangingPlant(5, 0.97f, 32.0f);
    // Only the callback is called from the user's thread: by the time the frame loop looks,
    // key[] shows both keys up again.
    std::thread user([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (int k : {KEY_R, KEY_ESC}) {
            NoteKeyEvent(k);
            NoteKeyEvent(k | kRelease);
        }
    });
    TrayRedraw(*app);
    user.join();
    EXPECT_TRUE(KeyTapKept(KEY_R));
    EXPECT_TRUE(KeyTapKept(KEY_ESC));
    app->drawings.budgetSeconds = kWholePictureBudgetSeconds;
    const auto started = std::chrono::steady_clock::now();
    TrayRedraw(*app);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    StopAllDrawings(*app);
}
