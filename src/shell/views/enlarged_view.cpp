// The enlarged view of one plant and its zoomed form, with their overlays.
#include <allegro.h>

#include "pictures/plant_picture.h"
#include "shell/action_text.h"
#include "shell/commands/growing_drawings.h"
#include "shell/commands/plant_export.h"
#include "shell/machine/frame_pace.h"
#include "shell/machine/pointer.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "shell/views/enlarged_picture.h"
#include "shell/views/zoom.h"

// The dragged rectangle is drawn in yellow.
constexpr int kDragRed = 255;
constexpr int kDragGreen = 255;
constexpr int kDragBlue = 0;

// A right click counts at its press but acts only once the button is up again.
static void WaitForRightRelease() {
    WaitForButtonRelease(2);
}

void EnterEnlargedView(App& app) {
    // The release position decides the cell; GetPlant clamps a row below the grid.
    const PointerState pointer = ReadPointer();
    app.enlargedCell = {pointer.x / kCellSize, pointer.y / kCellSize};
    app.enlargedFrom = TrayView;
    ResetEnlargedZoom(app);
    DrawEnlargedPlant(app, kEnlargedTileSize);
    app.mode = Enlarged;
    app.lastAction =
        ActionText(kActionEnlarged, app.currentTray, app.enlargedCell.column, app.enlargedCell.row);
}

// E exports the plant as the view shows it, zoomed or not.
static void ExportOnE(App& app) {
    if (!key[KEY_E]) return;
    key[KEY_E] = 0;
    ExportShownPlant(app);
}

void EnlargedHandler(App& app) {
    ExportOnE(app);
    const PointerState pointer = ReadPointer();
    if ((pointer.buttons & 1) && !app.dragging) {
        app.dragging = true;
        app.dragStart = {pointer.x, pointer.y};
    } else if (!(pointer.buttons & 1) && app.dragging) {
        app.dragging = false;
        const Point release = {pointer.x, pointer.y};
        app.zoom = ZoomIntoDrag(app.dragStart, release, app.zoom, app.view->w);
        DrawEnlargedPlant(app, kZoomedTileSize);
        app.mode = Zoomed;
        app.lastAction = app.enlargedFrom == Pedigree
                             ? ActionText(kActionZoomedAncestor, app.enlargedHome.c_str())
                             : ActionText(kActionZoomed, app.currentTray, app.enlargedCell.column,
                                          app.enlargedCell.row);
    }
    // Tested also in a pass that has just zoomed; a drag in progress stays in progress.
    if (pointer.buttons & 2) {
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
    if (ReadPointer().buttons & 2) {
        WaitForRightRelease();
        ResetEnlargedZoom(app);
        DrawEnlargedPlant(app, kEnlargedTileSize);
        app.mode = Enlarged;
    }
}

void EnlargedOverlay(App& app) {
    const PointerState pointer = ReadPointer();
    if ((pointer.buttons & 1) && app.dragging) {
        rect(app.buffer, app.dragStart.x, app.dragStart.y, pointer.x, pointer.y,
             makecol(kDragRed, kDragGreen, kDragBlue));
    }
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kEnlargedHelp);
}

void ZoomedOverlay(App& app) {
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kZoomedHelp);
}
