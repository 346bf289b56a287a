// The button changes the library's input thread notes: each press and release reaches the
// passes in turn, where it happened, even when both came between two passes, and never twice.
#include <allegro.h>
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "shell/machine/pointer.h"
#include "shell/modes.h"

namespace {

// The library sets its globals and then calls the callback with what changed.
void Button(int buttons, int x, int y, int flags) {
    mouse_x = x;
    mouse_y = y;
    mouse_pos = x << 16 | y;
    mouse_b = buttons;
    NoteMouseEvent(flags);
}
void Press(int x, int y) {
    Button(1, x, y, MOUSE_FLAG_LEFT_DOWN);
}
void Release(int x, int y) {
    Button(0, x, y, MOUSE_FLAG_LEFT_UP);
}

class PointerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WatchButtons();
    }
    void TearDown() override {
        UnwatchButtons();
        AppTest::TearDown();
    }
};

struct Seen {
    int x, y, buttons;
};

Seen Pass() {
    NextButtonChange();
    const PointerState p = ReadPointer();
    return {p.x, p.y, p.buttons};
}

void ExpectSeen(const Seen& seen, const Seen& expected, const char* what) {
    EXPECT_EQ(seen.buttons, expected.buttons) << what;
    EXPECT_EQ(seen.x, expected.x) << what;
    EXPECT_EQ(seen.y, expected.y) << what;
}

}  // namespace

TEST_F(PointerTest, ChangesComeOneAPassWhereTheyHappened) {
    // A tap, a drag made between two passes, and a press still held.
    Press(100, 200);
    Release(100, 200);
    Press(420, 470);
    mouse_x = 400;  // motion alone is no change of the buttons
    NoteMouseEvent(MOUSE_FLAG_MOVE);
    Release(381, 431);
    Press(50, 60);
    mouse_x = 70;
    mouse_y = 80;
    ExpectSeen(Pass(), {100, 200, 1}, "the tap's press");
    ExpectSeen(Pass(), {100, 200, 0}, "the tap's release");
    ExpectSeen(Pass(), {420, 470, 1}, "the drag's press");
    ExpectSeen(Pass(), {381, 431, 0}, "the drag's release");
    ExpectSeen(Pass(), {50, 60, 1}, "the held press");
    // Caught up: the place is the pointer's own now, the button still the one held.
    ExpectSeen(Pass(), {70, 80, 1}, "the press still held, the pointer moved");
    ExpectSeen(Pass(), {70, 80, 1}, "still held");
    Release(70, 80);
    ExpectSeen(Pass(), {70, 80, 0}, "let go");
}

TEST_F(PointerTest, APressSeenLiveIsNotSeenAgain) {
    // The press comes after the pass took its change; the pass reads no new button then, so
    // its handler cannot act on it once live and once again from the ring.
    Pass();
    Press(10, 10);
    EXPECT_EQ(ReadPointer().buttons, 0) << "a change shown before its pass";
    EXPECT_EQ(Pass().buttons, 1);
    Release(10, 10);
    EXPECT_EQ(Pass().buttons, 0);
    EXPECT_EQ(Pass().buttons, 0);
}

TEST_F(PointerTest, ALongBacklogKeepsItsLatestChangesInOrder) {
    // Far more changes than the ring holds: the oldest go, the latest come in order, and the
    // last one shown is the buttons as they are.
    for (int i = 0; i < 500; i++) i % 2 ? Release(i, 1) : Press(i, 1);
    int last = -1;
    for (int n = 0; n < 500; n++) {
        const Seen seen = Pass();
        if (seen.x == last) break;
        EXPECT_GT(seen.x, last) << "a change came out of order";
        EXPECT_EQ(seen.buttons, seen.x % 2 ? 0 : 1);
        last = seen.x;
    }
    EXPECT_EQ(last, 499);
    EXPECT_EQ(ReadPointer().buttons, 0);
}

TEST_F(PointerTest, TheTitlesClickIsTaken) {
    Press(445, 275);
    Release(445, 275);
    ForgetButtonChanges();
    mouse_x = 5;
    ExpectSeen(Pass(), {5, 275, 0}, "after the title");
}

TEST_F(PointerTest, ATapOnAPlantEnlargesItWhereItWasLetGo) {
    // The tray view waits for the release and enlarges the cell under it.
    Press(2 * kCellSize + 10, kCellSize + 10);
    Release(2 * kCellSize + 20, kCellSize + 20);
    mouse_x = 7 * kCellSize;  // the pointer has gone on meanwhile
    NextButtonChange();
    TrayViewHandler(*app);
    ASSERT_EQ(app->mode, Enlarged);
    EXPECT_EQ(app->enlargedCell.column, 2);
    EXPECT_EQ(app->enlargedCell.row, 1);
    // The release was taken by the tray view's wait: the enlarged view sees no new press.
    NextButtonChange();
    EnlargedHandler(*app);
    EXPECT_EQ(app->mode, Enlarged);
    EXPECT_FALSE(app->dragging);
}

TEST_F(PointerTest, ATapOfTheRightButtonGoesBack) {
    Press(445, 275);
    Release(445, 275);
    NextButtonChange();
    TrayViewHandler(*app);
    ASSERT_EQ(app->mode, Enlarged);
    Button(2, 445, 275, MOUSE_FLAG_RIGHT_DOWN);
    Button(0, 445, 275, MOUSE_FLAG_RIGHT_UP);
    NextButtonChange();
    EnlargedHandler(*app);
    EXPECT_EQ(app->mode, TrayView);
}

TEST_F(PointerTest, ATapOfTheRightButtonInAFittedViewBringsBackTheWholePlant) {
    Press(445, 275);
    Release(445, 275);
    NextButtonChange();
    TrayViewHandler(*app);
    key[KEY_F] = 1;
    EnlargedHandler(*app);
    ASSERT_TRUE(app->fitted);
    Button(2, 445, 275, MOUSE_FLAG_RIGHT_DOWN);
    Button(0, 445, 275, MOUSE_FLAG_RIGHT_UP);
    NextButtonChange();
    EnlargedHandler(*app);
    EXPECT_EQ(app->mode, Enlarged);
    EXPECT_FALSE(app->fitted);
}

TEST_F(PointerTest, EveryWheelNotchBetweenTwoTakesCountsAndForgottenOnesDoNot) {
    // The library's input thread counts the notches in mouse_z as they come.
    TakeWheelNotches();
    for (int k = 0; k < 3; k++) mouse_z++;
    mouse_z--;
    EXPECT_EQ(TakeWheelNotches(), 2);
    EXPECT_EQ(TakeWheelNotches(), 0);
    mouse_z -= 4;
    EXPECT_EQ(TakeWheelNotches(), -4);
    mouse_z += 7;
    ForgetButtonChanges();
    EXPECT_EQ(TakeWheelNotches(), 0);
}

TEST(Pointer, UnwatchedButtonsAreTheLibrarysOwn) {
    // The handlers' tests set mouse_b and run a handler; nothing stands between them.
    ClearInput();
    mouse_b = 2;
    mouse_x = 30;
    mouse_y = 40;
    NextButtonChange();
    const PointerState p = ReadPointer();
    EXPECT_EQ(p.buttons, 2);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
    ClearInput();
}
