// The message line: how a message shows and fades, where it is drawn, and that the frame it
// leaves behind is exactly the frame without it.
#include <allegro.h>
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "shell/frame.h"
#include "shell/message_line.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "test_support.h"

namespace {

using std::chrono::milliseconds;

// The bounding box of the pixels that differ between two bitmaps; empty (w 0) when none do.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
Box DifferingBox(BITMAP* a, BITMAP* b) {
    Box box;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
            }
    return box;
}

// One pass's command stage with key k down and the pointer over cell (column, row).
void PressOver(App& app, int k, int column, int row) {
    mouse_x = column * kCellSize + 10;
    mouse_y = row * kCellSize + 10;
    if (k) key[k] = 1;
    RunHandler(app);
    if (k) key[k] = 0;
}

constexpr char kRefusal[] = "The plant code is damaged at character 212";

}  // namespace

TEST(MessageLine, ACommandThatActsTakesAnOlderMessageAwayAtOnce) {
    const struct {
        const char* name;
        int key;
    } kCommands[] = {
        {"a digit", KEY_5},    {"Space", KEY_SPACE},  {"C", KEY_C},
        {"Z", KEY_Z},          {"X", KEY_X},          {"R's prompt", KEY_R},
        {"B's prompt", KEY_B}, {"M's prompt", KEY_M}, {"W's prompt", KEY_W},
    };
    for (const auto& c : kCommands) {
        SCOPED_TRACE(c.name);
        TestApp f;
        ShowMessage(*f.app, kRefusal);
        PressOver(*f.app, c.key, 2, 3);
        EXPECT_EQ(MessageShade(f.app->message, MessageClock::now()), 0) << f.app->message.text;
    }
}

TEST(MessageLine, LookingTakesNoMessageAway) {
    TestApp f;
    App& app = *f.app;
    ShowMessage(app, kRefusal);
    // A pass with no input, a key of no command, the help screen and back.
    PressOver(app, 0, 2, 3);
    PressOver(app, KEY_Q, 2, 3);
    PressOver(app, KEY_H, 2, 3);
    ASSERT_EQ(app.mode, Help);
    PressOver(app, KEY_A, 2, 3);
    ASSERT_EQ(app.mode, TrayView);
    EXPECT_EQ(app.message.text, kRefusal);
    // And a refusal in its turn is the pass's own message, shown in place of the older one.
    PressOver(app, KEY_U, 2, 3);
    EXPECT_NE(app.message.text, kRefusal);
    EXPECT_GT(MessageShade(app.message, MessageClock::now()), 0);
}

TEST(MessageLine, VSaysWhichPlantItPastedAndWhere) {
    TestApp f;
    App& app = *f.app;
    ShowMessage(app, kRefusal);
    // Before any C the clipboard holds the plant the run began with.
    PressOver(app, KEY_V, 5, 1);
    EXPECT_EQ(app.message.text, "Pasted the clipboard's random plant into (5,1)");
    app.currentTray = 4;
    PressOver(app, KEY_C, 2, 3);
    app.currentTray = 0;
    PressOver(app, KEY_V, 5, 1);
    EXPECT_EQ(app.message.text, "Pasted the plant of tray 4 (2,3) into (5,1)");
    EXPECT_EQ(app.trays[0].GetPlant(5, 1), app.trays[4].GetPlant(2, 3));
}

TEST(MessageLine, AMessageShowsAtFullThenFadesInStepsThenGoes) {
    const MessageClock::time_point t0 = MessageClock::now();
    const MessageLine line = {"Nothing to undo", t0, kMessageTime};
    const struct {
        MessageClock::duration age;
        int shade;
    } cases[] = {
        {-milliseconds(1), 0},  // a clock that went back shows nothing rather than forever
        {milliseconds(0), kMessageFadeSteps + 1},
        {kMessageTime - kMessageFadeTime, kMessageFadeSteps + 1},
        {kMessageTime - kMessageFadeTime + milliseconds(1), kMessageFadeSteps},
        {kMessageTime - milliseconds(1), 1},
        {kMessageTime, 0},
        {std::chrono::hours(1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageShade(line, t0 + c.age), c.shade)
            << std::chrono::duration_cast<milliseconds>(c.age).count() << " ms";
    // Every step of the fade is met on the way down, each once.
    int last = kMessageFadeSteps + 1, steps = 0;
    for (auto age = milliseconds(0); age <= kMessageTime; age += milliseconds(5)) {
        const int shade = MessageShade(line, t0 + age);
        EXPECT_LE(shade, last);
        if (shade != last) {
            steps++;
            EXPECT_EQ(shade, last - 1);
        }
        last = shade;
    }
    EXPECT_EQ(steps, kMessageFadeSteps + 1);
    EXPECT_EQ(MessageShade(MessageLine{}, t0), 0) << "no text, no message";
}

TEST(MessageLine, AWarningOutlastsAMessage) {
    TestApp f;
    ShowWarning(*f.app, "No Save/ folder here");
    const MessageClock::time_point shown = f.app->message.shownAt;
    EXPECT_GT(MessageShade(f.app->message, shown + kMessageTime), 0);
    EXPECT_EQ(MessageShade(f.app->message, shown + kWarningTime), 0);
}

TEST(MessageLine, IsDrawnRightOfTheQuitLineOnlyAndLeavesTheFrameExactlyAsItWas) {
    TestApp f;
    App& app = *f.app;
    TestBitmap before(800, 600), with(800, 600);
    ComposeBuffer(app);
    blit(app.buffer, before, 0, 0, 0, 0, 800, 600);

    // A text longer than the row is cut at the screen's edge, not wrapped.
    ShowMessage(app, std::string(200, 'W'));
    EXPECT_EQ(static_cast<int>(app.message.text.size()), kMessageColumns);
    ComposeBuffer(app);
    blit(app.buffer, with, 0, 0, 0, 0, 800, 600);
    const Box box = DifferingBox(before, with);
    EXPECT_GE(box.x0, kMessageX);
    EXPECT_LE(box.x1, 799);
    EXPECT_GE(box.y0, kMessageY);
    EXPECT_LT(box.y1, kMessageY + 8);
    EXPECT_GT(box.x1, 700) << "the long message reaches across the row";

    app.message.shownAt -= kMessageTime;
    ComposeBuffer(app);
    EXPECT_EQ(DifferingPixels(app.buffer, before), 0);
}

TEST(MessageLine, FlashMarksTheChangedCellsOfTheTrayOnShowOnly) {
    TestApp f;
    App& app = *f.app;
    TestBitmap before(800, 600);
    ComposeBuffer(app);
    blit(app.buffer, before, 0, 0, 0, 0, 800, 600);

    FlashCells(app, 0, {23});
    ComposeBuffer(app);
    const Box box = DifferingBox(before, app.buffer);
    EXPECT_GE(box.x0, 3 * kCellSize);
    EXPECT_LT(box.x1, 4 * kCellSize);
    EXPECT_GE(box.y0, 2 * kCellSize);
    EXPECT_LT(box.y1, 3 * kCellSize);

    // Another tray on show, or the flash over: the frame is the plain one.
    app.flash.tray = 1;
    ComposeBuffer(app);
    EXPECT_EQ(DifferingPixels(app.buffer, before), 0);
    app.flash.tray = 0;
    app.flash.shownAt -= kFlashTime;
    ComposeBuffer(app);
    EXPECT_EQ(DifferingPixels(app.buffer, before), 0);
}
