// The tray redraw: the current tray drawn afresh into trayImage and copied into view.
#include <allegro.h>

#include "shell/app.h"
#include "shell/progress_painters.h"

void TrayRedraw(App& app) {
    clear_bitmap(app.trayImage);
    DrawCurrentTray(app);
    blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}

void ShowTrayPicture(App& app, BITMAP* picture) {
    app.drawings.cells.clear();
    clear_bitmap(app.trayImage);
    blit(picture, app.trayImage, 0, 0, 0, 0, picture->w, picture->h);
    destroy_bitmap(picture);
    blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}
