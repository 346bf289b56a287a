// The tray view: choosing trays, marking parents, copy and paste, and its overlay.
#include <allegro.h>

#include "modes.h"
#include "parent_frames.h"
#include "plant_tray.h"
#include "texts.h"

// Commands that need a cell act only while the pointer is over the grid.
static bool PointerOverGrid() {
    return mouse_y < kGridHeight;
}

// Read when a command acts, so a command after the click's wait sees the pointer's new place.
static Cell CellUnderPointer() {
    return {mouse_x / kCellSize, mouse_y / kCellSize};
}

// Repaints only the pasted cell of trayImage, exactly as a whole-tray redraw would draw it.
static void RedrawPastedCell(App& app, Cell cell) {
    BITMAP* image = app.trayImage;
    const int x = cell.column * kCellSize;
    const int y = cell.row * kCellSize;
    set_clip_rect(image, x, y, x + kCellSize - 1, y + kCellSize - 1);
    rectfill(image, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourBlack);
    DrawPastedCell(app, cell);
    set_clip_rect(image, 0, 0, image->w - 1, image->h - 1);
    blit(image, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}

// Every test runs in every pass, whatever the earlier ones did; of R, B and the click,
// the last that acts decides the next mode.
void TrayViewHandler(App& app) {
    // 1: every digit that is down is taken, so the highest of them wins.
    for (int d = 0; d <= 9; d++) {
        if (key[KEY_0 + d]) {
            key[KEY_0 + d] = 0;
            app.destinationTray = d;
        }
    }
    // 2
    if (key[KEY_R]) {
        key[KEY_R] = 0;
        app.mode = ConfirmRandomise;
    }
    // 3: also when the destination is already on show.
    if (key[KEY_SPACE]) {
        key[KEY_SPACE] = 0;
        app.currentTray = app.destinationTray;
        TrayRedraw(app);
    }
    // 4
    if (key[KEY_B]) {
        key[KEY_B] = 0;
        app.mode = ConfirmBreed;
    }
    // 5
    if (key[KEY_C] && PointerOverGrid()) {
        key[KEY_C] = 0;
        const Cell cell = CellUnderPointer();
        app.clipboard = app.trays[app.currentTray].GetPlant(cell.column, cell.row);
    }
    // 6
    if (key[KEY_V] && PointerOverGrid()) {
        key[KEY_V] = 0;
        const Cell cell = CellUnderPointer();
        app.trays[app.currentTray].SetPlant(cell.column, cell.row, app.clipboard);
        RedrawPastedCell(app, cell);
    }
    // 7: a left click enlarges the plant under the pointer once the button is released.
    if ((mouse_b & 1) && PointerOverGrid()) {
        while (mouse_b & 1) {
        }
        EnterEnlargedView(app);
    }
    // 8
    if (key[KEY_Z] && PointerOverGrid()) {
        key[KEY_Z] = 0;
        app.parent1Cell = CellUnderPointer();
    }
    // 9
    if (key[KEY_X] && PointerOverGrid()) {
        key[KEY_X] = 0;
        app.parent2Cell = CellUnderPointer();
    }
}

void TrayViewOverlay(App& app) {
    DrawParentFrames(app.buffer, app.parent1Cell, app.parent2Cell, SteadyParentColour);
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kTrayViewHelp);
    textprintf_ex(app.buffer, font, kDigitHelpX, kTrayLineY, kColourWhite, kColourBlack,
                  kTrayViewDigitHelp);
}
