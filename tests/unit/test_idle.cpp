// The idle frame loop: the moments a sleeping loop must wake for by itself, and what keeps it
// awake whatever the input.
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>

#include "app_fixture.h"
#include "shell/idle.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/pointer.h"
#include "shell/message_line.h"

namespace {

using std::chrono::milliseconds;

// Every step of the message's fade and its end, then the end of the flash: a loop that
// sleeps until each wake-up sees every change, each within a millisecond of its moment.
TEST(IdleWake, WakesForEveryStepOfAFadeAndTheEndOfAFlash) {
    App app;
    const IdleClock::time_point shown = IdleClock::now();
    app.message = {"Nothing to undo", shown, kMessageTime};
    app.flash = {0, {3, 14}, shown};
    std::vector<IdleClock::time_point> wakes;
    IdleClock::time_point now = shown;
    while (const std::optional<IdleClock::time_point> wake = NextTimedChange(app, now)) {
        ASSERT_GT(*wake, now) << "a wake-up that is no later than the sleep that asks for it";
        wakes.push_back(*wake);
        now = *wake;
    }
    // The flash goes, the fade begins, three more steps, and the message is gone.
    ASSERT_EQ(wakes.size(), 1u + kMessageFadeSteps + 1u);
    const auto changed = [&](IdleClock::time_point t) {
        return MessageShade(app.message, t) != MessageShade(app.message, t - milliseconds(1)) ||
               FlashShowing(app.flash, t) != FlashShowing(app.flash, t - milliseconds(1));
    };
    for (IdleClock::time_point wake : wakes)
        EXPECT_TRUE(changed(wake) || changed(wake - milliseconds(1)))
            << "a wake-up " << (wake - shown).count() << " ns after the message changes nothing";
    EXPECT_LE(wakes.front() - (shown + kFlashTime), milliseconds(1));
    EXPECT_LE(wakes[1] - (shown + kMessageTime - kMessageFadeTime), milliseconds(1));
    EXPECT_EQ(MessageShade(app.message, wakes.back()), 0);
    EXPECT_LE(wakes.back() - (shown + kMessageTime), milliseconds(1));
}

TEST(IdleWake, NothingToWakeForWithoutAMessageOrAFlash) {
    App app;
    const IdleClock::time_point now = IdleClock::now();
    EXPECT_FALSE(NextTimedChange(app, now)) << "a run that has shown nothing yet";
    app.message = {"Nothing to undo", now - kMessageTime - milliseconds(1), kMessageTime};
    app.flash = {0, {3}, now - kFlashTime};
    EXPECT_FALSE(NextTimedChange(app, now)) << "a message and a flash both gone";
    app.message = {"Tray files kept aside", now, kWarningTime};
    const std::optional<IdleClock::time_point> wake = NextTimedChange(app, now);
    ASSERT_TRUE(wake);
    EXPECT_LE(*wake - (now + kWarningTime - kMessageFadeTime), milliseconds(1))
        << "a warning fades later than a message";
}

TEST(IdleWake, TheEarlierOfTwoWakeUps) {
    const IdleClock::time_point t = IdleClock::now();
    const IdleClock::time_point later = t + milliseconds(5);
    EXPECT_EQ(Earlier(t, later), t);
    EXPECT_EQ(Earlier(later, t), t);
    EXPECT_EQ(Earlier(std::nullopt, later), later);
    EXPECT_EQ(Earlier(t, std::nullopt), t);
    EXPECT_FALSE(Earlier(std::nullopt, std::nullopt));
}

class LoopBusyTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ForgetKeyTaps();
    }
    void TearDown() override {
        ForgetKeyTaps();
        ForgetButtonChanges();
        UnwatchButtons();
        AppTest::TearDown();
    }
};

// Each thing that needs passes of its own keeps the loop awake; with none of them the loop
// may sleep, whatever mode shows as long as its overlay is steady.
TEST_F(LoopBusyTest, KeepsTheLoopAwakeForWhatNeedsPasses) {
    struct Case {
        const char* what;
        std::function<void(App&)> make;
        bool busy;
    };
    const Case cases[] = {
        {"nothing under way", [](App&) {}, false},
        {"the randomise prompt", [](App& a) { a.mode = ConfirmRandomise; }, false},
        {"the help screen", [](App& a) { a.mode = Help; }, false},
        {"the breed prompt's flickering frames", [](App& a) { a.mode = ConfirmBreed; }, true},
        {"a key held down", [](App&) { key[KEY_A] = 1; }, true},
        {"a modifier held down", [](App&) { key[KEY_LSHIFT] = 1; }, true},
        {"a mouse button held down", [](App&) { mouse_b = 2; }, true},
        {"a tap kept for a later pass",
         [](App&) {
             BeginKeyWait();
             NoteKeyEvent(KEY_5);
             NoteKeyEvent(KEY_5 | 0x80);
             EndKeyWait();
         },
         true},
        {"a button tapped and let go, not yet shown to a pass",
         [](App&) {
             WatchButtons();
             NoteMouseEvent(MOUSE_FLAG_LEFT_DOWN);
             NoteMouseEvent(MOUSE_FLAG_LEFT_UP);
         },
         true},
        {"a history step waiting for the file",
         [](App& a) {
             a.pendingSteps.steps.push_back(
                 {"a test step", false, [](HistoryStore&) { return true; }});
         },
         true},
        {"an I waiting for the clipboard's answer", [](App& a) { a.clipboardPaste.waiting = true; },
         true},
        {"an export under way", [](App& a) { a.plantExport = std::make_unique<PlantExport>(); },
         true},
        {"the tray's cells still growing", [](App& a) { a.drawings.cells.emplace_back(); }, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.make(*app);
        EXPECT_EQ(LoopBusy(*app), c.busy) << c.what;
        // The growing cells of the case hold no job to stop.
        app->drawings.cells.clear();
    }
}

}  // namespace
