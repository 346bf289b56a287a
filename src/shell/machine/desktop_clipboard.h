// The desktop clipboard on an X connection of the program's own: a text offered as the
// CLIPBOARD and PRIMARY selections, and CLIPBOARD read, neither ever waiting on another client.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// The connection, its small unmapped window, what it offers and the read under way.
struct DesktopClipboard;

using ClipboardClock = std::chrono::steady_clock;

// How long a read waits for the owner of CLIPBOARD to answer, and between two pieces of a
// text sent in pieces; a transfer to another program waits as long for each of its pieces.
constexpr std::chrono::milliseconds kClipboardPatience{2000};
// However the owner answers, a read is over this long after it was asked for, and so is a
// transfer to another program after its request.
constexpr std::chrono::milliseconds kClipboardTransferTime{10000};
// A read takes at most the text any reader of plant codes takes (kPlantCodeTextMost,
// codes/plant_code.h): every code that K offers can come back with I. A longer text is
// refused unread.
// What one poll may spend on the connection: the frame loop's pass is 16 ms.
constexpr std::chrono::microseconds kClipboardPollTime{4000};
// Transfers of a long text to other programs at once; a request beyond them is refused, as is
// one beyond kClipboardAnswersPerPoll in one poll, and a flood beyond a few hundred a poll is
// dropped unanswered. Every transfer shares the one offered text.
constexpr int kMaxClipboardTransfers = 4;
constexpr int kClipboardAnswersPerPoll = 16;

// Opens a connection of its own to the display DISPLAY names; null when there is none.
DesktopClipboard* OpenDesktopClipboard();
// Closes the connection, broken or not; the selections it held go with its window.
void CloseDesktopClipboard(DesktopClipboard* clipboard);

// Starts taking CLIPBOARD and PRIMARY to offer text. X needs a time of its own for the
// selections, so a later poll settles it: see TakeOfferOutcome.
void OfferText(DesktopClipboard& clipboard, const std::string& text);

// Starts reading CLIPBOARD as UTF8_STRING, then as STRING; a later poll brings the answer
// (TakeReading). While the clipboard is this connection's own, its text is the answer at once.
// A read already under way goes on, and this one is not started.
void RequestText(DesktopClipboard& clipboard, ClipboardClock::time_point now);

// Once a pass: answers the requests of other programs for what it offers, takes the answers
// to its own requests a part at a time, and gives up on a read or a transfer past its time.
// Never waits on another program, spends about kClipboardPollTime at most, and leaves
// nothing queued on the connection.
void PollDesktopClipboard(DesktopClipboard& clipboard, ClipboardClock::time_point now);

enum class OfferOutcome { Held, Refused };
// The outcome of the latest offer, once, when a poll has settled it.
std::optional<OfferOutcome> TakeOfferOutcome(DesktopClipboard& clipboard);

enum class ReadOutcome {
    Text,      // the owner sent a text
    NoText,    // no owner, or one with no text to give
    NoAnswer,  // the owner did not answer within its patience or the transfer's time
    TooLong,   // the owner offered more than kPlantCodeTextMost
    Broken,    // the connection broke
};
struct ClipboardReading {
    ReadOutcome outcome;
    std::string text;
};
// The answer to the latest read, once, when it has come.
std::optional<ClipboardReading> TakeReading(DesktopClipboard& clipboard);

// Whether a read is under way.
bool ReadingText(const DesktopClipboard& clipboard);
// Whether this connection holds CLIPBOARD now, as far as the events it has taken say.
bool HoldsClipboard(const DesktopClipboard& clipboard);
// Whether the connection broke (the server went, or closed it): nothing more goes over it, and
// the only thing left to do with it is CloseDesktopClipboard.
bool ClipboardBroken(const DesktopClipboard& clipboard);
// Transfers of a long text to other programs under way.
int ClipboardTransfers(const DesktopClipboard& clipboard);
// Whether the connection has something under way that later polls must carry on or give up
// on in time (an offer, a read, a transfer, an outcome not yet taken): the frame loop then
// keeps polling it each pass. Otherwise only a new event on its socket gives it work.
bool ClipboardWantsPasses(const DesktopClipboard& clipboard);
// The connection's socket, which shows an event from another program as readable.
int ClipboardSocket(const DesktopClipboard& clipboard);
