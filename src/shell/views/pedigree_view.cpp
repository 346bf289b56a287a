// The pedigree screen: a plant's family tree over the grid, its plants enlarged or copied,
// and back to the tray view.
#include <allegro.h>

#include "history/history_store.h"
#include "history/pedigree.h"
#include "history/pedigree_homes.h"
#include "pictures/pedigree_picture.h"
#include "pictures/plant_picture.h"
#include "plants/draw_job.h"
#include "shell/action_text.h"
#include "shell/app.h"
#include "shell/commands/growing_drawings.h"
#include "shell/commands/history_commands.h"
#include "shell/machine/frame_pace.h"
#include "shell/machine/pointer.h"
#include "shell/message_line.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "shell/views/album_view.h"
#include "shell/views/enlarged_picture.h"

namespace {

// The place of the tree whose cell is under the pointer, or -1 over no plant.
int PlaceUnderPointer(const App& app) {
    const std::vector<PedigreeCell> cells =
        LayoutPedigree(kPedigreeGenerations, kGridWidth, kGridHeight);
    const PointerState pointer = ReadPointer();
    for (size_t place = 0; place < app.pedigree.size() && place < cells.size(); place++) {
        if (!app.pedigree[place].present) continue;
        const PedigreeCell& at = cells[place];
        if (pointer.x >= at.x && pointer.x < at.x + kCellSize && pointer.y >= at.y &&
            pointer.y < at.y + kCellSize)
            return static_cast<int>(place);
    }
    return -1;
}

// Keeps the picture for the way back from an enlarged plant; without memory for it the way
// back draws the tree again.
void KeepPedigreePicture(App& app) {
    if (!app.pedigreeImage)
        app.pedigreeImage =
            create_bitmap_ex(bitmap_color_depth(app.view), app.view->w, app.view->h);
    if (app.pedigreeImage) blit(app.view, app.pedigreeImage, 0, 0, 0, 0, app.view->w, app.view->h);
}

void DrawPedigreeView(App& app) {
    clear_bitmap(app.view);
    BITMAP* grid = create_sub_bitmap(app.view, 0, 0, kGridWidth, kGridHeight);
    if (!grid) return;
    // A plant that never finishes drawing holds the screen no longer than any drawing:
    // past the budget the tree shows what was drawn by then.
    // The job draws into the view's grid, which outlives it: it is gone before the grid.
    WaitWithin(*StartPedigreeDrawJob(grid, app.pedigree, {}), app.drawings.budgetSeconds);
    destroy_bitmap(grid);
}

}  // namespace

void EnterPedigreeView(App& app, Cell cell) {
    EnterPedigreeOfPlant(app, app.trays[app.currentTray].GetPlant(cell.column, cell.row), TrayView,
                         ActionText(kActionPedigree, app.currentTray, cell.column, cell.row));
}

void EnterPedigreeOfPlant(App& app, const Plant& plant, Mode from, const std::string& lastAction) {
    key[KEY_P] = 0;
    std::vector<PedigreeNode>& tree = app.pedigree;
    if (app.history) app.history->errorCode = 0;
    if (!app.history || !LoadPedigreeOfPlant(*app.history, plant, kPedigreeGenerations, &tree)) {
        if (app.history) HistoryReadFailed(app);
        // Without a history every plant is of unknown origin.
        tree.assign(PedigreePlaces(kPedigreeGenerations), PedigreeNode());
        tree[0].present = true;
        tree[0].plant = plant;
    }
    // The trays as the program holds them, which a step still waiting for the file is in.
    LocatePedigree(app.trays, &tree);
    MarkSharedPlants(&tree);
    DrawPedigreeView(app);
    KeepPedigreePicture(app);
    app.mode = Pedigree;
    app.pedigreeFrom = from;
    app.lastAction = lastAction;
}

void PedigreeHandler(App& app) {
    // C keeps a copy of the plant, for V in the tray view to paste as any copy.
    if (key[KEY_C]) {
        key[KEY_C] = 0;
        const int place = PlaceUnderPointer(app);
        if (place >= 0) {
            const PedigreeNode& node = app.pedigree[place];
            app.clipboard = node.plant;
            app.clipboardFrom = node.homeTray < 0
                                    ? std::string(kCopiedGoneAncestor)
                                    : ActionText(kCopiedFromAncestor, HomeText(node).c_str());
            ShowMessage(app, node.homeTray < 0
                                 ? std::string(kActionCopiedGoneAncestor)
                                 : ActionText(kActionCopiedAncestor, HomeText(node).c_str()));
            app.lastAction = app.message.text;
        }
    }
    // As in the tray view, the plant is the one under the pointer when the button is let go.
    if (ReadPointer().buttons & 1) {
        WaitForButtonRelease(1);
        const int place = PlaceUnderPointer(app);
        if (place >= 0) {
            const PedigreeNode& node = app.pedigree[place];
            return EnterEnlargedAncestor(app, node.plant, HomeText(node));
        }
    }
    if (ReadPointer().buttons & 2) {
        // Acts once the button is up, as the enlarged view's right click does.
        WaitForButtonRelease(2);
        if (app.pedigreeFrom == Album) return ReturnToAlbum(app);
        blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
        app.mode = TrayView;
    }
}

void EnterEnlargedAncestor(App& app, const Plant& plant, const std::string& home) {
    app.enlargedFrom = Pedigree;
    app.enlargedPlant = plant;
    app.enlargedHome = home;
    ResetEnlargedZoom(app);
    DrawEnlargedPlant(app, kEnlargedTileSize);
    app.mode = Enlarged;
    app.lastAction = ActionText(kActionEnlargedAncestor, home.c_str());
}

void ReturnToPedigree(App& app) {
    if (app.pedigreeImage) {
        blit(app.pedigreeImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
    } else {
        DrawPedigreeView(app);
    }
    app.mode = Pedigree;
}

void PedigreeOverlay(App& app) {
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kPedigreeHelp);
}
