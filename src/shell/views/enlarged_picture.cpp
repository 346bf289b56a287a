// The enlarged plant drawn into the view at the zoom, for every way into the enlarged view.
#include "shell/views/enlarged_picture.h"

#include <allegro.h>

#include "pictures/plant_picture.h"
#include "shell/commands/growing_drawings.h"
#include "shell/machine/pointer.h"

void ResetEnlargedZoom(App& app) {
    app.zoom = EnlargedPlacement(app.view->w, app.view->h);
    app.fitted = false;
    app.wheel = StartWheel(app.zoom);
    app.wheelFrom = Enlarged;
    // Notches turned before the view was on show are not for it.
    TakeWheelNotches();
}

Plant EnlargedPlant(const App& app) {
    return app.enlargedFrom != TrayView
               ? app.enlargedPlant
               : app.trays[app.currentTray].GetPlant(app.enlargedCell.column, app.enlargedCell.row);
}

bool FitEnlargedZoom(App& app) {
    const int w = app.view->w, h = app.view->h;
    PlantPlacement fit;
    if (!FitPlacement(EnlargedPlant(app), w, h, FitMargin(w, h), 1, &fit)) return false;
    app.zoom = fit;
    app.fitted = true;
    app.wheel = StartWheel(fit);
    app.wheelFrom = Enlarged;
    return true;
}

void DrawEnlargedPlant(App& app, int tileSize) {
    clear_bitmap(app.view);
    DrawEnlarged(app, EnlargedPlant(app), app.zoom, tileSize);
}
