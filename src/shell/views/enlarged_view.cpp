// The enlarged view of one plant and its zoomed form, with their overlays.
#include <allegro.h>

#include "plants/enlarged_plant.h"
#include "shell/action_text.h"
#include "shell/commands/history_commands.h"
#include "shell/commands/plant_export.h"
#include "shell/machine/frame_pace.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "shell/views/zoom.h"

// The dragged rectangle is drawn in yellow.
constexpr int kDragRed = 255;
constexpr int kDragGreen = 255;
constexpr int kDragBlue = 0;

static void ResetZoomOf(App& app) {
    const Zoom zoom = ResetZoom(app.view->w, app.view->h);
    app.zoomX = zoom.x;
    app.zoomY = zoom.y;
    app.zoomLength = zoom.length;
}

// The only moments the enlarged plant is drawn: on entry, after a zoom and after a reset.
static void DrawEnlargedPlant(App& app, int tileSize) {
    clear_bitmap(app.view);
    const Plant plant =
        app.enlargedFrom == Pedigree
            ? app.enlargedPlant
            : app.trays[app.currentTray].GetPlant(app.enlargedCell.column, app.enlargedCell.row);
    DrawEnlarged(app, plant, static_cast<int>(app.zoomX), static_cast<int>(app.zoomY),
                 static_cast<int>(app.zoomLength), tileSize);
}

// A right click counts at its press but acts only once the button is up again.
static void WaitForRightRelease() {
    WaitForButtonRelease(2);
}

void EnterEnlargedView(App& app) {
    // The release position decides the cell; GetPlant clamps a row below the grid.
    app.enlargedCell = {mouse_x / kCellSize, mouse_y / kCellSize};
    app.enlargedFrom = TrayView;
    ResetZoomOf(app);
    DrawEnlargedPlant(app, kEnlargedTileSize);
    app.mode = Enlarged;
    app.lastAction =
        ActionText(kActionEnlarged, app.currentTray, app.enlargedCell.column, app.enlargedCell.row);
}

void EnterEnlargedAncestor(App& app, const Plant& plant, const std::string& home) {
    app.enlargedFrom = Pedigree;
    app.enlargedPlant = plant;
    app.enlargedHome = home;
    ResetZoomOf(app);
    DrawEnlargedPlant(app, kEnlargedTileSize);
    app.mode = Enlarged;
    app.lastAction = ActionText(kActionEnlargedAncestor, home.c_str());
}

// E exports the plant as the view shows it, zoomed or not.
static void ExportOnE(App& app) {
    if (!key[KEY_E]) return;
    key[KEY_E] = 0;
    ExportShownPlant(app);
}

void EnlargedHandler(App& app) {
    ExportOnE(app);
    if ((mouse_b & 1) && !app.dragging) {
        app.dragging = true;
        app.dragStart = {mouse_x, mouse_y};
    } else if (!(mouse_b & 1) && app.dragging) {
        app.dragging = false;
        const Point release = {mouse_x, mouse_y};
        const Zoom zoom = ZoomIntoDrag(app.dragStart, release,
                                       {app.zoomX, app.zoomY, app.zoomLength}, app.view->w);
        app.zoomX = zoom.x;
        app.zoomY = zoom.y;
        app.zoomLength = zoom.length;
        DrawEnlargedPlant(app, kZoomedTileSize);
        app.mode = Zoomed;
        app.lastAction = app.enlargedFrom == Pedigree
                             ? ActionText(kActionZoomedAncestor, app.enlargedHome.c_str())
                             : ActionText(kActionZoomed, app.currentTray, app.enlargedCell.column,
                                          app.enlargedCell.row);
    }
    // Tested also in a pass that has just zoomed; a drag in progress stays in progress.
    if (mouse_b & 2) {
        WaitForRightRelease();
        StopEnlargedDrawing(app);
        if (app.enlargedFrom == Pedigree) {
            ReturnToPedigree(app);
        } else {
            blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
            app.mode = TrayView;
        }
    }
}

void ZoomedHandler(App& app) {
    ExportOnE(app);
    // The left button does nothing here: a second zoom starts from the unzoomed plant.
    if (mouse_b & 2) {
        WaitForRightRelease();
        ResetZoomOf(app);
        DrawEnlargedPlant(app, kEnlargedTileSize);
        app.mode = Enlarged;
    }
}

void EnlargedOverlay(App& app) {
    if ((mouse_b & 1) && app.dragging) {
        rect(app.buffer, app.dragStart.x, app.dragStart.y, mouse_x, mouse_y,
             makecol(kDragRed, kDragGreen, kDragBlue));
    }
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kEnlargedHelp);
}

void ZoomedOverlay(App& app) {
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kZoomedHelp);
}
