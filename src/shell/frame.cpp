// One frame: view under the mode's overlay and the common status lines, then to the screen.
#include "shell/frame.h"

#include <allegro.h>

#include "shell/modes.h"
#include "shell/texts.h"

// What the frame on the screen was composed from.
static bool g_frameShown = false;
static InputState g_shownInput;
static Mode g_shownMode = TrayView;

void ComposeBuffer(App& app) {
    blit(app.view, app.buffer, 0, 0, 0, 0, app.buffer->w, app.buffer->h);
    RunOverlay(app);
    MarkGrowingDrawings(app);
    textprintf_ex(app.buffer, font, kTextX, kQuitLineY, kColourWhite, kColourBlack, kQuitHelp);
    textprintf_ex(app.buffer, font, kTextX, kTrayLineY, kColourWhite, kColourBlack, kTrayLine,
                  app.currentTray, app.destinationTray);
}

void ComposeFrame(App& app) {
    // Read before composing: a pointer that moves meanwhile only makes the next frame differ.
    g_shownInput = ReadInput();
    g_shownMode = app.mode;
    g_frameShown = true;
    ComposeBuffer(app);
    // The pointer goes into buffer for the copy only, never onto the screen itself.
    show_mouse(app.buffer);
    blit(app.buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    show_mouse(nullptr);
}

bool FrameCanDiffer(const App& app, const InputState& beforeHandler) {
    return !g_frameShown || app.mode != g_shownMode || OverlayChangesByItself(app.mode) ||
           !SameInput(beforeHandler, g_shownInput) || !SameInput(ReadInput(), beforeHandler);
}
