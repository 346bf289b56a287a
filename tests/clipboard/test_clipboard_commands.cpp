// K and I in the tray view against another program on the test X server: what I pastes and
// what it refuses with which message, a paste that U takes back, and K's code read elsewhere.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app_history_fixture.h"
#include "codes/plant_code.h"
#include "plant_fixtures.h"
#include "shell/commands/clipboard_commands.h"
#include "shell/commands/history_commands.h"
#include "shell/machine/desktop_clipboard.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "test_support.h"

// After GoogleTest, whose None the macro of Xlib would rename.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

// However loaded the machine, the X server answers well within this.
constexpr auto kServerLeeway = 10s;

const Cell kCopiedCell = {3, 2};
const Cell kPastedCell = {8, 1};

class ClipboardCommands : public AppWithHistoryTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppWithHistoryTest::SetUp());
        OpenClipboard(*app);
        other = OpenDesktopClipboard();
        if (!app->desktopClipboard || !other)
            GTEST_SKIP() << "needs an X server (run under test.sh)";
    }
    void TearDown() override {
        CloseDesktopClipboard(other);
        CloseClipboard(*app);
        AppWithHistoryTest::TearDown();
    }

    void Press(int k, Cell cell, bool shift = false) {
        mouse_x = cell.column * kCellSize + 10;
        mouse_y = cell.row * kCellSize + 10;
        key[k] = 1;
        key[KEY_LSHIFT] = shift;
        RunHandler(*app);
        key[KEY_LSHIFT] = 0;
        EXPECT_EQ(key[k], 0) << "the key was not taken";
    }

    // Passes of the frame loop, with the other program answering too, until done() holds
    // (asked once a pass, since it may take what it waits for).
    template <typename Done>
    void Serve(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + kServerLeeway;
        bool settled = false;
        while (!(settled = done()) && std::chrono::steady_clock::now() < giveUp) {
            lastPassComposes = ServeClipboard(*app);
            PollDesktopClipboard(*other, ClipboardClock::now());
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(settled) << "the clipboard never settled";
    }
    void ServeUntilAnswered() {
        Serve([&] { return !app->clipboardPaste.waiting; });
    }

    // The other program takes the clipboard with text; with none, it takes it and goes,
    // leaving the clipboard to nobody.
    void OtherOffers(const std::optional<std::string>& text) {
        DesktopClipboard* owner = text ? other : OpenDesktopClipboard();
        ASSERT_TRUE(owner);
        OfferText(*owner, text.value_or("gone"));
        std::optional<OfferOutcome> outcome;
        Serve([&] {
            PollDesktopClipboard(*owner, ClipboardClock::now());
            return (outcome = TakeOfferOutcome(*owner)).has_value();
        });
        EXPECT_EQ(outcome, OfferOutcome::Held);
        if (!text) CloseDesktopClipboard(owner);
        // Our own connection hears that it lost the clipboard before the next key.
        Serve([&] { return !HoldsClipboard(*app->desktopClipboard); });
    }

    Plant PlantAt(int tray, Cell cell) const {
        return app->trays[tray].GetPlant(cell.column, cell.row);
    }

    // The current tray is on show exactly as a fresh redraw draws it.
    void ExpectTrayOnShow() {
        TestBitmap fresh(800, 600);
        app->trays[app->currentTray].Draw(fresh);
        EXPECT_EQ(DifferingPixels(app->trayImage, fresh), 0);
        EXPECT_EQ(DifferingPixels(app->view, app->trayImage), 0);
    }

    DesktopClipboard* other = nullptr;
    // Whether the last pass served asked for its frame to be composed.
    bool lastPassComposes = false;
};

std::string Damaged(std::string code) {
    const size_t middle = code.size() / 2;
    code[middle] = code[middle] == 'A' ? 'B' : 'A';
    return code;
}

TEST_F(ClipboardCommands, IPastesAPlantCodeFromAnotherProgramAndRefusesAnythingElse) {
    const Plant sent = PlantAt(4, {0, 0});
    const std::string code = PlantCode(sent);
    ASSERT_NE(PlantAt(0, kPastedCell), sent);
    struct Case {
        const char* name;
        std::optional<std::string> offered;  // none: nobody holds the clipboard
        bool pastes;
        std::string message;  // after a refusal
    };
    const Case kCases[] = {
        {"a text that is no plant code", "hello, world", false, kClipboardHoldsNoCode},
        {"an empty text", "", false, kClipboardHoldsNoCode},
        {"nobody holds the clipboard", std::nullopt, false, kClipboardHoldsNoCode},
        {"a damaged code", Damaged(code), false, ReadPlantCode(Damaged(code)).message},
        {"a text longer than any plant code", std::string(kPlantCodeTextMost + 1, 'P'), false,
         kClipboardTooLong},
        {"a plant code in white space and line breaks", "\n  " + code + " \r\n", true, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Plant> before = app->trays[0].plants;
        app->message = {};
        OtherOffers(c.offered);
        {
            // A plant read from a code is no new plant: it takes nothing from the stream.
            const ConstantSource counted(0);
            Press(KEY_I, kPastedCell);
            ServeUntilAnswered();
            EXPECT_EQ(ScriptedSource::Drawn(), 0u);
        }
        // The answer comes with no input, and its message may replace one as bright.
        EXPECT_TRUE(lastPassComposes) << "the pass of the answer did not compose its frame";
        if (!c.pastes) {
            EXPECT_EQ(app->trays[0].plants, before);
            EXPECT_EQ(app->message.text, c.message);
            continue;
        }
        EXPECT_EQ(PlantAt(0, kPastedCell), sent);
        EXPECT_EQ(app->message.text, "Pasted a plant code into tray 0 (8,1)");
        ExpectTrayOnShow();
        // A paste in the history: U takes it back.
        Press(KEY_U, kPastedCell);
        EXPECT_EQ(app->trays[0].plants, before);
        ExpectTrayOnShow();
    }
}

TEST_F(ClipboardCommands, KOffersTheCodeToOtherProgramsAndIReadsItBackAtOnce) {
    const Plant copied = PlantAt(0, kCopiedCell);
    Press(KEY_K, kCopiedCell);
    // The connection may hold the clipboard a pass before the shell hears so and says it.
    Serve([&] { return !app->message.text.empty(); });
    EXPECT_TRUE(HoldsClipboard(*app->desktopClipboard));
    EXPECT_EQ(app->message.text, kPlantCodeCopied);
    EXPECT_TRUE(lastPassComposes);

    RequestText(*other, ClipboardClock::now());
    std::optional<ClipboardReading> reading;
    Serve([&] { return (reading = TakeReading(*other)).has_value(); });
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::Text);
    EXPECT_EQ(reading->text, PlantCode(copied));

    // Its own code needs no answer from the server: the pass of the key pastes it.
    Press(KEY_I, kPastedCell);
    ServeClipboard(*app);
    EXPECT_FALSE(app->clipboardPaste.waiting);
    EXPECT_EQ(PlantAt(0, kPastedCell), copied);
    ExpectTrayOnShow();
}

TEST_F(ClipboardCommands, AnAnswerLandsOnlyInTheViewAndTrayItWasAskedFor) {
    const std::string code = PlantCode(PlantAt(4, {0, 0}));
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        const char* message;
    } kCases[] = {
        {"Space put another tray on show",
         [&] {
             app->destinationTray = 5;
             Press(KEY_SPACE, kPastedCell);
         },
         kClipboardPasteDropped},
        {"a click enlarged the cell",
         [&] {
             mouse_x = kPastedCell.column * kCellSize + 10;
             mouse_y = kPastedCell.row * kCellSize + 10;
             EnterEnlargedView(*app);
         },
         kClipboardViewChanged},
        {"B's prompt came up", [&] { Press(KEY_B, kPastedCell); }, kClipboardViewChanged},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        app->mode = TrayView;
        app->currentTray = 0;
        TrayRedraw(*app);
        OtherOffers(code);
        std::vector<std::vector<Plant>> before;
        for (const PlantTray& tray : app->trays) before.push_back(tray.plants);
        Press(KEY_I, kPastedCell);
        c.meanwhile();
        const Mode shown = app->mode;
        ServeUntilAnswered();
        EXPECT_EQ(app->message.text, c.message);
        EXPECT_EQ(app->mode, shown);
        for (int t = 0; t < kTrayCount; t++) EXPECT_EQ(app->trays[t].plants, before[t]) << t;
    }
}

TEST_F(ClipboardCommands, IAndKTakeAnOlderMessageAwayAtOnce) {
    for (int k : {KEY_I, KEY_K}) {
        ShowMessage(*app, "The plant code is damaged at character 212");
        Press(k, kPastedCell);
        EXPECT_TRUE(app->message.text.empty()) << app->message.text;
        ServeUntilAnswered();
    }
}

TEST_F(ClipboardCommands, AConnectionThatBreaksIsClosedAndKAndISaySoWhileTheTraysLiveOn) {
    // Our window is found as the owner; the other program then holds the clipboard silently.
    Press(KEY_K, kCopiedCell);
    Serve([&] { return HoldsClipboard(*app->desktopClipboard); });
    Display* killer = XOpenDisplay(nullptr);
    ASSERT_TRUE(killer);
    const Window ours = XGetSelectionOwner(killer, XInternAtom(killer, "CLIPBOARD", False));
    OtherOffers("silent");
    Press(KEY_I, kPastedCell);
    const std::vector<Plant> before = app->trays[0].plants;
    XKillClient(killer, ours);
    XSync(killer, False);
    XCloseDisplay(killer);
    Serve([&] {
        ServeClipboard(*app);
        return app->desktopClipboard == nullptr;
    });
    EXPECT_EQ(app->message.text, kClipboardBrokeInPaste);
    EXPECT_FALSE(app->clipboardPaste.waiting);
    for (int k : {KEY_K, KEY_I}) {
        app->message = {};
        Press(k, kPastedCell);
        EXPECT_EQ(app->message.text, kClipboardBroke);
    }
    EXPECT_EQ(app->trays[0].plants, before);
    ExpectTrayOnShow();
}

// Tray 0 at the largest size its file may have: I of a plant longer than the one it would
// replace changes nothing and records nothing.
TEST_F(ClipboardCommands, APasteThatWouldOutgrowTheTrayFilePastesNothing) {
    FillTrayToTheLimit(&app->trays[0].plants, 0);
    const Plant copied = PlantAt(0, kCopiedCell);
    Cell smaller = {-1, -1};
    for (int k = 1; k < kPlantsPerTray && smaller.row < 0; k++)
        if (PlantFileBytes(app->trays[0].plants[k]) < PlantFileBytes(copied))
            smaller = {k % kColumns, k / kColumns};
    ASSERT_GE(smaller.row, 0) << "no cell holds a shorter plant";
    const std::vector<Plant> before = app->trays[0].plants;
    Press(KEY_K, kCopiedCell);
    Serve([&] { return HoldsClipboard(*app->desktopClipboard); });
    Press(KEY_I, smaller);
    ServeClipboard(*app);
    EXPECT_FALSE(app->clipboardPaste.waiting);
    EXPECT_EQ(app->trays[0].plants, before);
    EXPECT_EQ(app->message.text, "Tray 0 would outgrow its file's 64 MiB: nothing pasted");
    Press(KEY_U, smaller);
    EXPECT_EQ(app->message.text, kNothingToUndo);
}

TEST_F(ClipboardCommands, WithoutAConnectionKAndISaySo) {
    CloseClipboard(*app);
    const std::vector<Plant> before = app->trays[0].plants;
    for (int k : {KEY_K, KEY_I}) {
        app->message = {};
        Press(k, kPastedCell);
        EXPECT_FALSE(ServeClipboard(*app));
        EXPECT_EQ(app->message.text, kNoDesktopClipboard);
    }
    EXPECT_EQ(app->trays[0].plants, before);
}

}  // namespace
