// The enlarged plant drawn into the view at the zoom, for every way into the enlarged view.
#include "shell/views/enlarged_picture.h"

#include <allegro.h>

#include "shell/commands/growing_drawings.h"
#include "shell/views/zoom.h"

void ResetEnlargedZoom(App& app) {
    const Zoom zoom = ResetZoom(app.view->w, app.view->h);
    app.zoomX = zoom.x;
    app.zoomY = zoom.y;
    app.zoomLength = zoom.length;
}

void DrawEnlargedPlant(App& app) {
    clear_bitmap(app.view);
    const Plant plant =
        app.enlargedFrom == Pedigree
            ? app.enlargedPlant
            : app.trays[app.currentTray].GetPlant(app.enlargedCell.column, app.enlargedCell.row);
    DrawEnlarged(app, plant, static_cast<int>(app.zoomX), static_cast<int>(app.zoomY),
                 static_cast<int>(app.zoomLength));
}
