// The desktop clipboard on an X connection of the program's own: a text offered as the
// CLIPBOARD and PRIMARY selections, and CLIPBOARD read, neither ever waiting on another client.
#pragma once

#include <chrono>
#include <optional>
#include <string>

// The connection, its small unmapped window, what it offers and the read under way.
struct DesktopClipboard;

using ClipboardClock = std::chrono::steady_clock;

// How long a read waits for the owner of CLIPBOARD before it gives up; each piece of a
// text sent in pieces gives it as long again.
constexpr std::chrono::milliseconds kClipboardPatience{2000};

// Opens a connection of its own to the display DISPLAY names; null when there is none.
DesktopClipboard* OpenDesktopClipboard();
// Closes the connection; the selections it held go with its window.
void CloseDesktopClipboard(DesktopClipboard* clipboard);

// Starts taking CLIPBOARD and PRIMARY to offer text. X needs a time of its own for the
// selections, so a later poll settles it: see TakeOfferOutcome.
void OfferText(DesktopClipboard& clipboard, const std::string& text);

// Starts reading CLIPBOARD as UTF8_STRING, then as STRING; a later poll brings the answer
// (TakeReading). While the clipboard is this connection's own, its text is the answer at once.
// A read already under way goes on, and this one is not started.
void RequestText(DesktopClipboard& clipboard, ClipboardClock::time_point now);

// Once a pass: answers the requests of other programs for what it offers, takes the answers
// to its own requests, and gives up on a read that has waited past its patience. Never
// waits on the display.
void PollDesktopClipboard(DesktopClipboard& clipboard, ClipboardClock::time_point now);

enum class OfferOutcome { Held, Refused };
// The outcome of the latest offer, once, when a poll has settled it.
std::optional<OfferOutcome> TakeOfferOutcome(DesktopClipboard& clipboard);

enum class ReadOutcome {
    Text,      // the owner sent a text
    NoText,    // no owner, or one with no text to give
    NoAnswer,  // the owner did not answer within its patience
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
