// The enlarged plant drawn into the view at the zoom, for every way into the enlarged view.
#include "shell/views/enlarged_picture.h"

#include <allegro.h>

#include "pictures/plant_picture.h"
#include "shell/commands/growing_drawings.h"

void ResetEnlargedZoom(App& app) {
    app.zoom = EnlargedPlacement(app.view->w, app.view->h);
}

void DrawEnlargedPlant(App& app, int tileSize) {
    clear_bitmap(app.view);
    const Plant plant =
        app.enlargedFrom == Pedigree
            ? app.enlargedPlant
            : app.trays[app.currentTray].GetPlant(app.enlargedCell.column, app.enlargedCell.row);
    DrawEnlarged(app, plant, static_cast<int>(app.zoom.rootX), static_cast<int>(app.zoom.rootY),
                 static_cast<int>(app.zoom.length), tileSize);
}
