// One frame: view under the mode's overlay and the common status lines, then to the screen.
#include "shell/frame.h"

#include <allegro.h>

#include "shell/machine/pointer.h"
#include "shell/machine/window.h"
#include "shell/modes.h"
#include "shell/texts.h"

// What the frame on the screen was composed from.
static bool g_frameShown = false;
static InputState g_shownInput;
static Mode g_shownMode = TrayView;
static int g_shownShade = 0;
static bool g_shownFlash = false;
// Which message and which flash: a new one can come at the same shade, without input.
static MessageClock::time_point g_shownMessageAt;
static MessageClock::time_point g_shownFlashAt;
// When the frame on the screen was put there.
static MessageClock::time_point g_frameAt;

void ComposeBuffer(App& app) {
    const MessageClock::time_point now = MessageClock::now();
    g_shownShade = MessageShade(app.message, now);
    g_shownFlash = FlashShowing(app.flash, now);
    g_shownMessageAt = app.message.shownAt;
    g_shownFlashAt = app.flash.shownAt;
    blit(app.view, app.buffer, 0, 0, 0, 0, app.buffer->w, app.buffer->h);
    RunOverlay(app);
    MarkGrowingDrawings(app);
    textprintf_ex(app.buffer, font, kTextX, kQuitLineY, kColourWhite, kColourBlack, kQuitHelp);
    textprintf_ex(app.buffer, font, kTextX, kTrayLineY, kColourWhite, kColourBlack, kTrayLine,
                  app.currentTray, app.destinationTray);
    DrawMessageLine(app, now);
}

void ComposeFrame(App& app) {
    // Read before composing: a pointer that moves meanwhile only makes the next frame differ.
    g_shownInput = ReadInput();
    g_shownMode = app.mode;
    g_frameShown = true;
    g_frameAt = MessageClock::now();
    ComposeBuffer(app);
    // The pointer goes into buffer for the copy only, never onto the screen itself, at its
    // place in the picture, so it is scaled with the picture.
    const PointerState pointer = ReadPointer();
    const int x = pointer.x - mouse_x_focus;
    const int y = pointer.y - mouse_y_focus;
    BITMAP* under = mouse_sprite ? create_bitmap(mouse_sprite->w, mouse_sprite->h) : nullptr;
    if (under) {
        blit(app.buffer, under, x, y, 0, 0, under->w, under->h);
        draw_sprite(app.buffer, mouse_sprite, x, y);
    }
    PutPictureOnScreen(app.buffer);
    if (under) {
        blit(under, app.buffer, 0, 0, x, y, under->w, under->h);
        destroy_bitmap(under);
    }
}

void ForgetShownFrame() {
    g_frameShown = false;
}

bool FrameCanDiffer(const App& app, const InputState& beforeHandler) {
    // A message appearing, fading a step or going, and a flash starting or ending.
    const MessageClock::time_point now = MessageClock::now();
    const int shade = MessageShade(app.message, now);
    const bool flash = FlashShowing(app.flash, now);
    if (shade != g_shownShade || flash != g_shownFlash ||
        (shade && app.message.shownAt != g_shownMessageAt) ||
        (flash && app.flash.shownAt != g_shownFlashAt))
        return true;
    return !g_frameShown || app.mode != g_shownMode || OverlayChangesByItself(app.mode) ||
           !SameInput(beforeHandler, g_shownInput) || !SameInput(ReadInput(), beforeHandler);
}

MessageClock::time_point LastFrameAt() {
    return g_frameAt;
}
