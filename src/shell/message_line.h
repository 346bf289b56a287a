// The message line: a short text saying what the program's own commands did, fading away.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct App;
struct BITMAP;

using MessageClock = std::chrono::steady_clock;

// How long a message stays on show, fading during its last part; a warning stays longer.
constexpr MessageClock::duration kMessageTime = std::chrono::seconds(3);
constexpr MessageClock::duration kWarningTime = std::chrono::seconds(8);
constexpr MessageClock::duration kMessageFadeTime = std::chrono::milliseconds(600);
// The fade is a few steps, not a smooth ramp: each step is one more frame to compose.
constexpr int kMessageFadeSteps = 4;
// How long the cells an undo or redo changed stay marked.
constexpr MessageClock::duration kFlashTime = std::chrono::milliseconds(400);

// The message line stands on the quit line's row, right of "ESC = Quit" (x 4 to 83), where
// nothing else is drawn in any mode.
constexpr int kMessageX = 96;
constexpr int kMessageY = 578;
// Characters of the 8-pixel font between kMessageX and the screen's right edge.
constexpr int kMessageColumns = (800 - kMessageX) / 8;

struct MessageLine {
    std::string text;
    MessageClock::time_point shownAt;
    MessageClock::duration lasts = MessageClock::duration::zero();
};

// Cells of one tray marked for a moment after a command changed them.
struct CellFlash {
    int tray = 0;
    // column + 10 * row.
    std::vector<int> cells;
    MessageClock::time_point shownAt;
};

void ShowMessage(App& app, std::string text);
// For things the user must not miss: stays on show longer.
void ShowWarning(App& app, std::string text);
void FlashCells(App& app, int tray, std::vector<int> cells);
// The message goes at once, with no fade.
void TakeMessageAway(App& app);

// The brightness step the message shows at: kMessageFadeSteps + 1 at full brightness, down
// to 1 as it fades, 0 once it has gone. A frame needs composing only when this changes.
int MessageShade(const MessageLine& line, MessageClock::time_point now);
bool FlashShowing(const CellFlash& flash, MessageClock::time_point now);

// Draws the message and the flash into app.buffer as they are at now.
void DrawMessageLine(App& app, MessageClock::time_point now);
