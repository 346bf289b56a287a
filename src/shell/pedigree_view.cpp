// The pedigree screen: a plant's family tree over the grid, and back to the tray view.
#include <allegro.h>

#include "history/history_store.h"
#include "history/pedigree.h"
#include "plants/draw_job.h"
#include "shell/app.h"
#include "shell/frame_pace.h"
#include "shell/history_commands.h"
#include "shell/key_taps.h"
#include "shell/texts.h"

void EnterPedigreeView(App& app, Cell cell) {
    key[KEY_P] = 0;
    const Plant plant = app.trays[app.currentTray].GetPlant(cell.column, cell.row);
    std::vector<PedigreeNode> tree;
    if (app.history) app.history->errorCode = 0;
    if (!app.history || !LoadPedigreeOfPlant(*app.history, plant, kPedigreeGenerations, &tree)) {
        if (app.history) HistoryReadFailed(app);
        // Without a history every plant is of unknown origin.
        tree.assign(PedigreePlaces(kPedigreeGenerations), PedigreeNode());
        tree[0].present = true;
        tree[0].plant = plant;
    }
    clear_bitmap(app.view);
    BITMAP* grid = create_sub_bitmap(app.view, 0, 0, kGridWidth, kGridHeight);
    if (grid) {
        // A plant that never finishes drawing holds the screen no longer than any drawing:
        // past the budget the tree shows what was drawn by then.
        // The job draws into the view's grid, which outlives it: it is gone before the grid.
        {
            DrawJob job(nullptr, 1, [&](DrawJob& self) {
                DrawPedigree(grid, tree, kPedigreeGenerations, false, &self.Part(0).control);
            });
            BeginKeyWait();
            job.WaitFor(app.drawings.budgetSeconds);
            EndKeyWait();
        }
        destroy_bitmap(grid);
    }
    app.mode = Pedigree;
}

void PedigreeHandler(App& app) {
    if (mouse_b & 2) {
        // Acts once the button is up, as the enlarged view's right click does.
        WaitForButtonRelease(2);
        blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
        app.mode = TrayView;
    }
}

void PedigreeOverlay(App& app) {
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kPedigreeHelp);
}
