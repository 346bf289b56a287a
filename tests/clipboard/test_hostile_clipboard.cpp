// The desktop clipboard against hostile clients on the test X server: owners that send too
// much or never finish, requestors that flood it, and a connection that breaks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

// Before Xlib, whose macros take names the program's headers use.
#include "codes/plant_code.h"
#include "hostile_clients.h"
#include "shell/machine/desktop_clipboard.h"

namespace {

using namespace std::chrono_literals;

// However loaded the machine, the X server answers well within this.
constexpr auto kServerLeeway = 20s;

// Calls pass() until done() holds; false when the server's leeway passes first.
bool PassUntil(const std::function<void()>& pass, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + kServerLeeway;
    while (std::chrono::steady_clock::now() < giveUp) {
        pass();
        if (done()) return true;
        std::this_thread::sleep_for(100us);
    }
    return false;
}

class HostileClipboard : public testing::Test {
protected:
    void SetUp() override {
        if (!getenv("DISPLAY") || !ours) GTEST_SKIP() << "needs an X server (run under test.sh)";
    }
    void TearDown() override { CloseDesktopClipboard(ours); }

    // Reads CLIPBOARD while pass() runs the other side, the clock standing at the request.
    std::optional<ClipboardReading> Read(const std::function<void()>& pass) {
        const auto asked = ClipboardClock::now();
        RequestText(*ours, asked);
        std::optional<ClipboardReading> reading;
        PassUntil(
            [&] {
                pass();
                PollDesktopClipboard(*ours, asked);
            },
            [&] { return (reading = TakeReading(*ours)).has_value(); });
        return reading;
    }

    // Offers text from our connection until the offer is held.
    void Offer(const std::string& text) {
        OfferText(*ours, text);
        std::optional<OfferOutcome> outcome;
        ASSERT_TRUE(PassUntil([&] { PollDesktopClipboard(*ours, ClipboardClock::now()); },
                              [&] { return (outcome = TakeOfferOutcome(*ours)).has_value(); }));
        ASSERT_EQ(outcome, OfferOutcome::Held);
    }

    DesktopClipboard* ours = OpenDesktopClipboard();
};

TEST_F(HostileClipboard, AnOwnerOfferingMoreThanAPlantCodeIsRefusedAsTooLong) {
    const size_t kBound = static_cast<size_t>(kPlantCodeTextMost);
    const struct {
        const char* name;
        HostileAnswer answer;
        size_t bytes;    // all at once, or each piece
        long announced;  // the least INCR says will come
    } kOwners[] = {
        {"one byte over the bound, at once", HostileAnswer::Huge, kBound + 1, 0},
        {"pieces without end", HostileAnswer::EndlessPieces, 1 << 20, 1},
        {"pieces announced as more than the bound", HostileAnswer::EndlessPieces, 1 << 20,
         static_cast<long>(kBound) + 1},
    };
    for (const auto& o : kOwners) {
        SCOPED_TRACE(o.name);
        HostileOwner owner(o.answer);
        ASSERT_TRUE(owner.display && owner.TakeClipboard());
        owner.hugeBytes = owner.pieceBytes = o.bytes;
        owner.announced = o.announced;
        const std::optional<ClipboardReading> reading = Read([&] { owner.Pump(); });
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->outcome, ReadOutcome::TooLong);
        EXPECT_TRUE(reading->text.empty());
        EXPECT_FALSE(ReadingText(*ours));
        // The pieces were taken up to the bound and no further.
        if (o.answer == HostileAnswer::EndlessPieces) {
            EXPECT_LE(owner.piecesSent, static_cast<long>(kBound / o.bytes) + 2);
        }
        // A length sure to be too long is refused before a piece comes.
        if (o.announced > static_cast<long>(kBound)) {
            EXPECT_EQ(owner.piecesSent, 0);
        }
    }
}

// A text longer than a read once took (32 MiB) is read whole: the clipboard takes as much as
// every reader of plant codes does, so a code K can offer comes back with I.
TEST_F(HostileClipboard, AnOwnerOfferingALongPlantCodesLengthIsReadWhole) {
    HostileOwner owner(HostileAnswer::Huge);
    ASSERT_TRUE(owner.display && owner.TakeClipboard());
    owner.hugeBytes = (32u << 20) + 1;
    const std::optional<ClipboardReading> reading = Read([&] { owner.Pump(); });
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::Text);
    EXPECT_EQ(reading->text.size(), owner.hugeBytes);
}

TEST_F(HostileClipboard, AnOwnerThatKeepsSendingPiecesIsGivenUpOnAtTheTransfersTime) {
    HostileOwner owner(HostileAnswer::EndlessPieces);
    ASSERT_TRUE(owner.display && owner.TakeClipboard());
    owner.pieceBytes = 1;
    const auto asked = ClipboardClock::now();
    RequestText(*ours, asked);
    // Each step of the clock brings a piece well within the patience, so only the transfer's
    // own time ends the read.
    for (auto now = asked; now < asked + kClipboardTransferTime; now += kClipboardPatience / 4) {
        const long sent = owner.piecesSent;
        ASSERT_TRUE(PassUntil(
            [&] {
                owner.Pump();
                PollDesktopClipboard(*ours, now);
            },
            [&] { return owner.piecesSent > sent + 1; }))
            << "the pieces stopped";
        ASSERT_TRUE(ReadingText(*ours));
    }
    PollDesktopClipboard(*ours, asked + kClipboardTransferTime);
    const std::optional<ClipboardReading> reading = TakeReading(*ours);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::NoAnswer);
}

TEST_F(HostileClipboard, AFloodOfRequestsGetsAFewAnswersAPollAndTheRestRefused) {
    Offer("a plant code");
    HostileRequestor flood, later;
    ASSERT_TRUE(flood.display && later.display);
    constexpr int kRequests = 20000;
    flood.Ask(kRequests, flood.targets);
    XSync(flood.display, False);
    // Another program asks after the flood, and again each pass until it has the text: once
    // the flood has been met, it is answered as ever.
    int polls = 0;
    HostileRequestor::Answers answers, laterAnswers;
    ASSERT_TRUE(PassUntil(
        [&] {
            later.Ask(1, later.utf8);
            PollDesktopClipboard(*ours, ClipboardClock::now());
            polls++;
            const HostileRequestor::Answers more = flood.Count();
            answers.whole += more.whole;
            answers.refused += more.refused;
            laterAnswers = later.Count();
        },
        [&] { return laterAnswers.whole > 0; }))
        << "no answer once the flood was over";
    EXPECT_LE(answers.whole, kClipboardAnswersPerPoll * polls);
    EXPECT_GT(answers.refused, 0);
}

TEST_F(HostileClipboard, ManyRequestsForALongTextShareAFewTransfers) {
    const std::string text(1 << 20, 'k');
    Offer(text);
    // Fewer than a poll may refuse, so every one of them is answered.
    constexpr int kRequests = 200;
    HostileRequestor many(kRequests);
    ASSERT_TRUE(many.display);
    // Each answer stays in its own property, never taken, so no transfer ever ends by itself.
    many.Ask(kRequests, many.utf8);
    HostileRequestor::Answers answers;
    ASSERT_TRUE(PassUntil(
        [&] {
            PollDesktopClipboard(*ours, ClipboardClock::now());
            EXPECT_LE(ClipboardTransfers(*ours), kMaxClipboardTransfers);
            const HostileRequestor::Answers more = many.Count();
            answers.inPieces += more.inPieces;
            answers.refused += more.refused;
            answers.whole += more.whole;
        },
        [&] { return answers.inPieces + answers.refused + answers.whole == kRequests; }));
    EXPECT_EQ(answers.inPieces, kMaxClipboardTransfers);
    EXPECT_EQ(answers.whole, 0);

    // The stalled transfers are given up on after their patience; then a reader has its turn.
    PollDesktopClipboard(*ours, ClipboardClock::now() + kClipboardPatience);
    EXPECT_EQ(ClipboardTransfers(*ours), 0);
    DesktopClipboard* reader = OpenDesktopClipboard();
    ASSERT_TRUE(reader);
    const auto asked = ClipboardClock::now();
    RequestText(*reader, asked);
    std::optional<ClipboardReading> reading;
    PassUntil(
        [&] {
            PollDesktopClipboard(*ours, asked);
            PollDesktopClipboard(*reader, asked);
        },
        [&] { return (reading = TakeReading(*reader)).has_value(); });
    CloseDesktopClipboard(reader);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::Text);
    EXPECT_TRUE(reading->text == text);
}

TEST_F(HostileClipboard, ABrokenConnectionEndsItsReadAndIsClosedWhileTheProcessGoesOn) {
    // Our window is found as the clipboard's owner, and the other program takes it over and
    // stays silent, so our read waits on it.
    Offer("ours");
    HostileClient killer;
    ASSERT_TRUE(killer.display);
    const Window ourWindow = XGetSelectionOwner(killer.display, killer.clipboard);
    HostileOwner silent(HostileAnswer::Huge);
    ASSERT_TRUE(silent.TakeClipboard());
    ASSERT_TRUE(PassUntil([&] { PollDesktopClipboard(*ours, ClipboardClock::now()); },
                          [&] { return !HoldsClipboard(*ours); }));
    RequestText(*ours, ClipboardClock::now());
    PollDesktopClipboard(*ours, ClipboardClock::now());
    ASSERT_TRUE(ReadingText(*ours));

    // The server closes our connection, as it does for a client killed by xkill.
    XKillClient(killer.display, ourWindow);
    XSync(killer.display, False);
    std::optional<ClipboardReading> reading;
    ASSERT_TRUE(PassUntil([&] { PollDesktopClipboard(*ours, ClipboardClock::now()); },
                          [&] { return ClipboardBroken(*ours); }));
    reading = TakeReading(*ours);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::Broken);
    // Whatever is asked of it now says so at once, and it closes quietly.
    OfferText(*ours, "after");
    RequestText(*ours, ClipboardClock::now());
    reading = TakeReading(*ours);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::Broken);
    CloseDesktopClipboard(ours);
    ours = nullptr;
    // A new connection works as ever.
    ours = OpenDesktopClipboard();
    ASSERT_TRUE(ours);
    Offer("again");
}

}  // namespace
