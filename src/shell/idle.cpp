// The frame loop's idle: what keeps it awake, and what wakes it.
#include "shell/idle.h"

#include <allegro.h>

#include <algorithm>

#include "shell/frame.h"
#include "shell/machine/desktop_clipboard.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/pointer.h"
#include "shell/modes.h"

namespace {

bool InputHeld() {
    if (mouse_b) return true;
    for (int k = 0; k < KEY_MAX; k++)
        if (key[k]) return true;
    return false;
}

}  // namespace

bool LoopBusy(const App& app) {
    const bool clipboard = app.clipboardPaste.waiting ||
                           (app.desktopClipboard && ClipboardWantsPasses(*app.desktopClipboard));
    return !app.drawings.cells.empty() || app.drawings.enlarged || app.plantExport ||
           !app.pendingSteps.steps.empty() || clipboard || OverlayChangesByItself(app.mode) ||
           AnyKeyTapKept() || ButtonChangeKept() || InputHeld();
}

std::optional<IdleClock::time_point> NextTimedChange(const App& app, IdleClock::time_point now) {
    const MessageLine& message = app.message;
    const CellFlash& flash = app.flash;
    const auto shade = [&](IdleClock::time_point t) { return MessageShade(message, t); };
    const auto flashing = [&](IdleClock::time_point t) { return FlashShowing(flash, t); };
    return Earlier(FirstChange(now, message.shownAt + message.lasts, shade),
                   FirstChange(now, flash.shownAt + kFlashTime, flashing));
}

void SleepWhileIdle(App& app) {
    const IdleClock::time_point now = IdleClock::now();
    // A wake-up counts as a frame: a wheel notch or a move the library's threads note just
    // after the events that woke the loop must still find it awake.
    if (!IdleLongEnough(std::max(LastFrameAt(), app.idleWoke), now) || LoopBusy(app)) return;
    SleepUntilInput(app.desktopClipboard ? ClipboardSocket(*app.desktopClipboard) : -1,
                    NextTimedChange(app, now));
    app.idleWoke = IdleClock::now();
}
