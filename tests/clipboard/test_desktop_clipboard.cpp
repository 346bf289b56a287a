// The desktop clipboard between connections of its own on the test X server: offers, reads,
// a selection taken by another program, no owner, and an owner that never answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shell/machine/desktop_clipboard.h"

namespace {

using namespace std::chrono_literals;

// However loaded the machine, the X server answers well within this.
constexpr auto kServerLeeway = 10s;

struct Connection {
    DesktopClipboard* clipboard = OpenDesktopClipboard();
    Connection() = default;
    ~Connection() { CloseDesktopClipboard(clipboard); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

class DesktopClipboardTest : public testing::Test {
protected:
    void SetUp() override {
        if (!getenv("DISPLAY") || !owner.clipboard || !reader.clipboard)
            GTEST_SKIP() << "needs an X server (run under test.sh)";
    }

    // Polls the connections, each with the clock at `now`, until done() holds; false when
    // the server's leeway passes first.
    static bool PollUntil(std::vector<DesktopClipboard*> connections,
                          ClipboardClock::time_point now, const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + kServerLeeway;
        while (std::chrono::steady_clock::now() < giveUp) {
            for (DesktopClipboard* c : connections) PollDesktopClipboard(*c, now);
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // Offers text from c and polls it until the offer is settled.
    static std::optional<OfferOutcome> Offer(DesktopClipboard& c, const std::string& text) {
        OfferText(c, text);
        std::optional<OfferOutcome> outcome;
        PollUntil({&c}, ClipboardClock::now(),
                  [&] { return (outcome = TakeOfferOutcome(c)).has_value(); });
        return outcome;
    }

    // Reads CLIPBOARD from `from` while `served` answers, the clock standing at the request.
    static std::optional<ClipboardReading> Read(DesktopClipboard& from,
                                                std::vector<DesktopClipboard*> served) {
        const auto now = ClipboardClock::now();
        RequestText(from, now);
        served.push_back(&from);
        std::optional<ClipboardReading> reading;
        PollUntil(served, now, [&] { return (reading = TakeReading(from)).has_value(); });
        return reading;
    }

    Connection owner;
    Connection reader;
};

struct OfferedText {
    const char* name;
    std::string text;
};

// Sent in many pieces, larger than one piece of a property read (4 MiB), and no multiple
// of four bytes.
std::string LargeText() {
    std::string text(5 * 1024 * 1024 + 3, 'x');
    for (size_t i = 0; i < text.size(); i += 77) text[i] = static_cast<char>('A' + i % 26);
    return text;
}

TEST_F(DesktopClipboardTest, AnotherConnectionReadsTheOfferedTextAsItWas) {
    const OfferedText kTexts[] = {
        {"a short line", "pb1-short"},
        {"line breaks and spaces kept", "pb1 abc\ndef\r\n  ghi\t"},
        {"an empty text", ""},
        {"a text sent in whole pieces only", std::string(2 << 16, 'p')},
        {"a text sent and read in many pieces", LargeText()},
    };
    for (const OfferedText& t : kTexts) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(Offer(*owner.clipboard, t.text), OfferOutcome::Held);
        EXPECT_TRUE(HoldsClipboard(*owner.clipboard));
        const std::optional<ClipboardReading> reading = Read(*reader.clipboard, {owner.clipboard});
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->outcome, ReadOutcome::Text);
        EXPECT_TRUE(reading->text == t.text) << reading->text.size() << " bytes read";
    }
}

TEST_F(DesktopClipboardTest, ItsOwnTextIsReadWithoutAskingTheServer) {
    ASSERT_EQ(Offer(*owner.clipboard, "own"), OfferOutcome::Held);
    RequestText(*owner.clipboard, ClipboardClock::now());
    const std::optional<ClipboardReading> reading = TakeReading(*owner.clipboard);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::Text);
    EXPECT_EQ(reading->text, "own");
    EXPECT_FALSE(TakeReading(*owner.clipboard).has_value()) << "an answer is taken once";
}

TEST_F(DesktopClipboardTest, AnotherOwnerTakesTheClipboardOver) {
    ASSERT_EQ(Offer(*owner.clipboard, "first"), OfferOutcome::Held);
    ASSERT_EQ(Offer(*reader.clipboard, "second"), OfferOutcome::Held);
    ASSERT_TRUE(PollUntil({owner.clipboard}, ClipboardClock::now(), [&] {
        return !HoldsClipboard(*owner.clipboard);
    })) << "the first owner never heard that it lost the clipboard";
    // The first now reads the second's text over the server, not its own old one.
    const std::optional<ClipboardReading> reading = Read(*owner.clipboard, {reader.clipboard});
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::Text);
    EXPECT_EQ(reading->text, "second");
}

TEST_F(DesktopClipboardTest, NoOwnerIsNoTextAtOnce) {
    {
        // An owner that goes leaves the clipboard to nobody.
        Connection gone;
        ASSERT_TRUE(gone.clipboard);
        ASSERT_EQ(Offer(*gone.clipboard, "soon gone"), OfferOutcome::Held);
    }
    // The clock stands still, so the answer is the server's, not the patience running out.
    const std::optional<ClipboardReading> reading = Read(*reader.clipboard, {});
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::NoText);
    EXPECT_FALSE(ReadingText(*reader.clipboard));
}

TEST_F(DesktopClipboardTest, AnOwnerThatNeverAnswersIsGivenUpOnAfterItsPatience) {
    // The owner is never polled again, so it never answers.
    ASSERT_EQ(Offer(*owner.clipboard, "silent"), OfferOutcome::Held);
    const auto asked = ClipboardClock::now();
    RequestText(*reader.clipboard, asked);
    for (int pass = 0; pass < 50; pass++) {
        PollDesktopClipboard(*reader.clipboard, asked + kClipboardPatience - 1ms);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(ReadingText(*reader.clipboard));
    EXPECT_FALSE(TakeReading(*reader.clipboard).has_value());
    PollDesktopClipboard(*reader.clipboard, asked + kClipboardPatience);
    const std::optional<ClipboardReading> reading = TakeReading(*reader.clipboard);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::NoAnswer);
    EXPECT_FALSE(ReadingText(*reader.clipboard));

    // The late answer, once the owner wakes, is no answer to the next read.
    ASSERT_EQ(Offer(*owner.clipboard, "awake"), OfferOutcome::Held);
    const std::optional<ClipboardReading> next = Read(*reader.clipboard, {owner.clipboard});
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->text, "awake");
}

TEST_F(DesktopClipboardTest, AnOwnerThatStopsBetweenPiecesIsGivenUpOnAfterItsPatience) {
    ASSERT_EQ(Offer(*owner.clipboard, LargeText()), OfferOutcome::Held);
    const auto asked = ClipboardClock::now();
    RequestText(*reader.clipboard, asked);
    // Both take turns for a few passes, far too few for every piece; then the owner stops.
    for (int pass = 0; pass < 8; pass++) {
        PollDesktopClipboard(*owner.clipboard, asked);
        PollDesktopClipboard(*reader.clipboard, asked);
        std::this_thread::sleep_for(1ms);
    }
    // The piece the owner sent last comes in too.
    for (int pass = 0; pass < 200; pass++) {
        PollDesktopClipboard(*reader.clipboard, asked);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(ReadingText(*reader.clipboard));
    // Each piece gave the read its patience again, so it ends a patience after the last.
    PollDesktopClipboard(*reader.clipboard, asked + kClipboardPatience - 1ms);
    EXPECT_TRUE(ReadingText(*reader.clipboard));
    PollDesktopClipboard(*reader.clipboard, asked + kClipboardPatience);
    const std::optional<ClipboardReading> reading = TakeReading(*reader.clipboard);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->outcome, ReadOutcome::NoAnswer);
    EXPECT_TRUE(reading->text.empty()) << "a text cut short is no text";
}

}  // namespace
