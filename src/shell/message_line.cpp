// The message line: what each message shows at a moment, and its drawing over the frame.
#include "shell/message_line.h"

#include <allegro.h>

#include <utility>

#include "shell/app.h"
#include "trays/tray_layout.h"

namespace {

void Show(App& app, std::string text, MessageClock::duration lasts) {
    // A text too long for the row is cut, never wrapped into the tray line below.
    if (static_cast<int>(text.size()) > kMessageColumns) text.resize(kMessageColumns);
    app.message = {std::move(text), MessageClock::now(), lasts};
}

}  // namespace

void ShowMessage(App& app, std::string text) {
    Show(app, std::move(text), kMessageTime);
}

void ShowWarning(App& app, std::string text) {
    Show(app, std::move(text), kWarningTime);
}

void TakeMessageAway(App& app) {
    app.message = {};
}

void FlashCells(App& app, int tray, std::vector<int> cells) {
    app.flash = {tray, std::move(cells), MessageClock::now()};
}

int MessageShade(const MessageLine& line, MessageClock::time_point now) {
    if (line.text.empty()) return 0;
    const MessageClock::duration age = now - line.shownAt;
    if (age < MessageClock::duration::zero() || age >= line.lasts) return 0;
    const MessageClock::duration left = line.lasts - age;
    if (left >= kMessageFadeTime) return kMessageFadeSteps + 1;
    return 1 + static_cast<int>(left * kMessageFadeSteps / kMessageFadeTime);
}

bool FlashShowing(const CellFlash& flash, MessageClock::time_point now) {
    const MessageClock::duration age = now - flash.shownAt;
    return !flash.cells.empty() && age >= MessageClock::duration::zero() && age < kFlashTime;
}

void DrawMessageLine(App& app, MessageClock::time_point now) {
    // The flash marks cells of the tray on show only, and only while the tray itself shows.
    if (FlashShowing(app.flash, now) && app.mode == TrayView && app.flash.tray == app.currentTray) {
        const int white = makecol(255, 255, 255);
        for (int cell : app.flash.cells) {
            const int x = cell % kColumns * kCellSize, y = cell / kColumns * kCellSize;
            rect(app.buffer, x + 3, y + 3, x + kCellSize - 4, y + kCellSize - 4, white);
            rect(app.buffer, x + 4, y + 4, x + kCellSize - 5, y + kCellSize - 5, white);
        }
    }
    const int shade = MessageShade(app.message, now);
    // A name being typed holds the row: a message meanwhile waits under it.
    if (shade == 0 || app.mode == TypingName) return;
    const int level = 255 * shade / (kMessageFadeSteps + 1);
    textout_ex(app.buffer, font, app.message.text.c_str(), kMessageX, kMessageY,
               makecol(level, level, level), kColourBlack);
}
