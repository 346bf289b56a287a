// The tray redraw: the current tray drawn afresh into trayImage and copied into view.
#include <allegro.h>

#include "shell/app.h"
#include "shell/progress_painters.h"

void TrayRedraw(App& app) {
    clear_bitmap(app.trayImage);
    DrawCurrentTray(app);
    blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}
