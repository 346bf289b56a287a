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
#include "shell/views/album_view.h"
#include "shell/views/enlarged_picture.h"
#include "shell/views/name_entry.h"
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

// A keeps the plant on show in the album, under the name typed next.
static void KeepOnA(App& app) {
    if (!key[KEY_A]) return;
    AlbumSource from;
    std::string fromText = app.enlargedHome;
    if (app.enlargedFrom == TrayView) {
        const Cell cell = InGrid(app.enlargedCell);
        from = {app.currentTray, cell.column + cell.row * kColumns};
        fromText = ActionText(kFromCell, app.currentTray, cell.column, cell.row);
    } else if (app.enlargedFrom == Pedigree) {
        fromText = ActionText(kFromPedigree, app.enlargedHome.c_str());
    } else if (app.enlargedFrom == Album) {
        from = app.enlargedSource;
    }
    AskKeepName(app, KEY_A, EnlargedPlant(app), from, fromText);
}

// The Enlarged view's own picture, the plant whole at the reset.
static void ShowWholePlant(App& app) {
    ResetEnlargedZoom(app);
    DrawEnlargedPlant(app, kEnlargedTileSize);
    app.mode = Enlarged;
}

// F fits the plant to the view, from the whole plant or a zoom; in the fitted view F brings
// back the whole plant at the reset.
static void FitOnF(App& app) {
    if (!key[KEY_F]) return;
    key[KEY_F] = 0;
    if (app.fitted && app.mode == Enlarged) {
        ShowWholePlant(app);
        return;
    }
    if (!FitEnlargedZoom(app)) return;
    DrawEnlargedPlant(app, kEnlargedTileSize);
    app.mode = Enlarged;
}

// Each notch zooms about the pointer; the view is Zoomed until the notches come back to none,
// which shows the picture the wheel started from. Notches during a drag are dropped, so the
// dragged rectangle keeps meaning the picture it was drawn over.
static void ZoomOnWheel(App& app) {
    const int notches = TakeWheelNotches();
    if (notches == 0 || app.dragging) return;
    const PointerState pointer = ReadPointer();
    if (TurnWheel(&app.wheel, notches, pointer.x, pointer.y) == 0) return;
    app.zoom = WheelPlacement(app.wheel);
    app.mode = app.wheel.notches == 0 ? app.wheelFrom : Zoomed;
    DrawEnlargedPlant(app, app.mode == Zoomed ? kZoomedTileSize : kEnlargedTileSize);
}

void EnlargedHandler(App& app) {
    ExportOnE(app);
    KeepOnA(app);
    if (app.mode != Enlarged) return;
    FitOnF(app);
    ZoomOnWheel(app);
    if (app.mode != Enlarged) return;
    const PointerState pointer = ReadPointer();
    if ((pointer.buttons & 1) && !app.dragging) {
        app.dragging = true;
        app.dragStart = {pointer.x, pointer.y};
    } else if (!(pointer.buttons & 1) && app.dragging) {
        app.dragging = false;
        const Point release = {pointer.x, pointer.y};
        app.zoom = ZoomIntoDrag(app.dragStart, release, app.zoom, app.view->w);
        app.wheel = StartWheel(app.zoom);
        app.wheelFrom = Zoomed;
        DrawEnlargedPlant(app, kZoomedTileSize);
        app.mode = Zoomed;
        app.lastAction = app.enlargedFrom == Pedigree
                             ? ActionText(kActionZoomedAncestor, app.enlargedHome.c_str())
                         : app.enlargedFrom == Album
                             ? ActionText(kActionZoomedFromAlbum, app.enlargedHome.c_str())
                             : ActionText(kActionZoomed, app.currentTray, app.enlargedCell.column,
                                          app.enlargedCell.row);
    }
    // Tested also in a pass that has just zoomed; a drag in progress stays in progress.
    if (pointer.buttons & 2) {
        WaitForRightRelease();
        // A fitted view steps back to the whole plant first.
        if (app.fitted && app.mode == Enlarged) {
            ShowWholePlant(app);
            return;
        }
        StopEnlargedDrawing(app);
        if (app.enlargedFrom == Pedigree) {
            ReturnToPedigree(app);
        } else if (app.enlargedFrom == Album) {
            ReturnToAlbum(app);
        } else {
            blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
            app.mode = TrayView;
        }
    }
}

void ZoomedHandler(App& app) {
    ExportOnE(app);
    KeepOnA(app);
    if (app.mode != Zoomed) return;
    FitOnF(app);
    ZoomOnWheel(app);
    if (app.mode != Zoomed) return;
    // The left button does nothing here: a second zoom starts from the unzoomed plant.
    if (ReadPointer().buttons & 2) {
        WaitForRightRelease();
        ShowWholePlant(app);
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
