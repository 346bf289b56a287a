// The tray redraws: the current tray drawn afresh, one cell of it, or a drawing of it made
// elsewhere, into trayImage and copied into view.
#include <allegro.h>

#include "shell/app.h"
#include "shell/commands/growing_drawings.h"
#include "shell/machine/progress_painters.h"
#include "shell/modes.h"

void TrayRedraw(App& app, const std::function<void()>& meanwhile) {
    clear_bitmap(app.trayImage);
    DrawCurrentTray(app, meanwhile);
    blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}

void CellRedraw(App& app, Cell cell, const Plant& plant) {
    BITMAP* image = app.trayImage;
    const int x = cell.column * kCellSize;
    const int y = cell.row * kCellSize;
    set_clip_rect(image, x, y, x + kCellSize - 1, y + kCellSize - 1);
    rectfill(image, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourBlack);
    DrawPastedCell(app, cell, plant);
    set_clip_rect(image, 0, 0, image->w - 1, image->h - 1);
    if (ViewIsTray(app.mode)) blit(image, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}

void ShowTrayPicture(App& app, BITMAP* picture) {
    app.drawings.cells.clear();
    clear_bitmap(app.trayImage);
    blit(picture, app.trayImage, 0, 0, 0, 0, picture->w, picture->h);
    destroy_bitmap(picture);
    BeginTrayImage(app);
    KeepWholeTrayImage(app);
    blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}
