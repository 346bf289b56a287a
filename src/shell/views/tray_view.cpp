// The tray view: choosing trays, marking parents, copy and paste, and its overlay.
#include <allegro.h>

#include "shell/action_text.h"
#include "shell/commands/clipboard_commands.h"
#include "shell/commands/history_commands.h"
#include "shell/commands/plant_export.h"
#include "shell/commands/tray_limits.h"
#include "shell/machine/frame_pace.h"
#include "shell/machine/pointer.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "shell/views/album_view.h"
#include "shell/views/name_entry.h"
#include "shell/views/parent_frames.h"
#include "trays/plant_tray.h"

// Commands that need a cell act only while the pointer is over the grid.
static bool PointerOverGrid() {
    return ReadPointer().y < kGridHeight;
}

// Read when a command acts, so a command after the click's wait sees the pointer's new place.
static Cell CellUnderPointer() {
    const PointerState pointer = ReadPointer();
    return {pointer.x / kCellSize, pointer.y / kCellSize};
}

// Every test runs in every pass, whatever the earlier ones did; of R, B and the click,
// the last that acts decides the next mode.
void TrayViewHandler(App& app) {
    // Every digit that is down is taken, so with several down the highest wins.
    for (int d = 0; d <= 9; d++) {
        if (key[KEY_0 + d]) {
            key[KEY_0 + d] = 0;
            app.destinationTray = d;
            app.lastAction = ActionText(kActionChoseTray, d);
        }
    }
    // R only asks: a refill overwrites a whole tray, so it waits for the prompt's Y.
    if (key[KEY_R]) {
        key[KEY_R] = 0;
        app.mode = ConfirmRandomise;
    }
    // Space redraws even the tray already on show, so it always shows the tray afresh.
    if (key[KEY_SPACE]) {
        key[KEY_SPACE] = 0;
        app.currentTray = app.destinationTray;
        TrayRedraw(app);
        app.lastAction = ActionText(kActionWentToTray, app.currentTray);
    }
    // B only asks, like R: breeding overwrites the whole destination tray.
    if (key[KEY_B]) {
        key[KEY_B] = 0;
        app.mode = ConfirmBreed;
    }
    // C keeps a copy, so a later paste over the same cell leaves the clipboard as it was.
    if (key[KEY_C] && PointerOverGrid()) {
        key[KEY_C] = 0;
        const Cell cell = CellUnderPointer();
        app.clipboard = app.trays[app.currentTray].GetPlant(cell.column, cell.row);
        app.clipboardFrom = ActionText(kCopiedFromCell, app.currentTray, cell.column, cell.row);
        app.lastAction = ActionText(kActionCopied, app.currentTray, cell.column, cell.row);
    }
    // V repaints its own cell only: one plant changed, so one cell of the picture did.
    if (key[KEY_V] && PointerOverGrid()) {
        key[KEY_V] = 0;
        const Cell cell = CellUnderPointer();
        if (PasteFits(app, app.currentTray, cell, app.clipboard)) {
            app.trays[app.currentTray].SetPlant(cell.column, cell.row, app.clipboard);
            // Said before it is recorded: a history that cannot take the step says so last.
            ShowMessage(app,
                        ActionText(kPastedPlant, app.clipboardFrom.c_str(), cell.column, cell.row));
            RecordPasteStep(app, cell);
            CellRedraw(app, cell, app.clipboard);
            app.lastAction = ActionText(kActionPasted, app.currentTray, cell.column, cell.row);
        }
    }
    // A click enlarges the plant where the button is let go, so it waits for the release.
    if ((ReadPointer().buttons & 1) && PointerOverGrid()) {
        WaitForButtonRelease(1);
        EnterEnlargedView(app);
    }
    // Parents are cells, not plants: they stay where they are when another tray is shown.
    if (key[KEY_Z] && PointerOverGrid()) {
        key[KEY_Z] = 0;
        app.parent1Cell = CellUnderPointer();
        app.lastAction = ActionText(kActionParent, 1, app.parent1Cell.column, app.parent1Cell.row);
    }
    // X after Z: when both name one cell, breeding puts parent 2 there.
    if (key[KEY_X] && PointerOverGrid()) {
        key[KEY_X] = 0;
        app.parent2Cell = CellUnderPointer();
        app.lastAction = ActionText(kActionParent, 2, app.parent2Cell.column, app.parent2Cell.row);
    }
    // Undo and redo reach every tray, so they need no cell: U undoes, Shift+U redoes.
    if (key[KEY_U]) UndoOrRedo(app);
    // The pedigree is of the plant under the pointer, so it needs a cell as copying does.
    if (key[KEY_P] && PointerOverGrid()) EnterPedigreeView(app, CellUnderPointer());
    // E exports the plant under the pointer, as the enlarged view would show it.
    if (key[KEY_E] && PointerOverGrid()) {
        key[KEY_E] = 0;
        ExportShownPlant(app);
    }
    // M and W only ask, like B: they overwrite the whole destination tray.
    if (key[KEY_M]) {
        key[KEY_M] = 0;
        app.mode = ConfirmMutate;
    }
    if (key[KEY_W]) {
        key[KEY_W] = 0;
        app.mode = ConfirmSweep;
    }
    MutationStrengthKeys(app);
    // K and I need a cell as C and V do; their answers come in later passes (ServeClipboard).
    if (key[KEY_K] && PointerOverGrid()) {
        key[KEY_K] = 0;
        CopyPlantCode(app, CellUnderPointer());
    }
    if (key[KEY_I] && PointerOverGrid()) {
        key[KEY_I] = 0;
        PastePlantCode(app, CellUnderPointer());
    }
    // L shows the album; A asks for a name to keep the plant under, on the message line.
    if (key[KEY_L]) EnterAlbum(app);
    if (key[KEY_A] && PointerOverGrid()) {
        const Cell cell = InGrid(CellUnderPointer());
        AskKeepName(app, KEY_A, app.trays[app.currentTray].GetPlant(cell.column, cell.row),
                    {app.currentTray, cell.column + cell.row * kColumns},
                    ActionText(kFromCell, app.currentTray, cell.column, cell.row));
    }
}

void TrayViewOverlay(App& app) {
    DrawParentFrames(app.buffer, app.parent1Cell, app.parent2Cell, SteadyParentColour);
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kTrayViewHelp);
    textprintf_ex(app.buffer, font, kDigitHelpX, kTrayLineY, kColourWhite, kColourBlack,
                  kTrayViewDigitHelp);
}
