// The mutation commands: mutants of parent 1 into the destination tray, and their strength.
#include <allegro.h>

#include <chrono>

#include "plants/random_source.h"
#include "shell/action_text.h"
#include "shell/commands/growing_drawings.h"
#include "shell/commands/history_commands.h"
#include "shell/commands/tray_limits.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/progress_painters.h"
#include "shell/message_line.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "trays/tray_mutation.h"

namespace {

// Strength 0 stands for the sweep in the history.
constexpr int kSweepStrength = 0;

void MutateInto(App& app, const std::vector<int>& strengths, int recordedStrength) {
    // The parent is copied out first: the destination may be the very tray it comes from.
    const int sourceTray = app.currentTray;
    const Cell cell = app.parent1Cell;
    const Plant parent = app.trays[sourceTray].GetPlant(cell.column, cell.row);
    if (!MutationFits(app, parent)) return;
    // The cells are compared at the screen's depth in a drawing that is the one shown: whole,
    // or still growing when parent 1's own cell did not finish within the budget a breeding's
    // redraw has, so M holds the frame loop no longer than B; Escape ends the wait as it ends
    // B's. Keys tapped meanwhile are kept, as during B's wait.
    const double budget = app.drawings.budgetSeconds;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(budget));
    BITMAP* drawn = nullptr;
    std::unique_ptr<DrawJob> growing;
    BeginKeyWait();
    MutateIntoTray(app.trays[app.destinationTray], parent, cell.column, cell.row, strengths,
                   kw_source, budget, bitmap_color_depth(app.trayImage), ProgressBar(), nullptr,
                   &drawn, &growing, EscapeWanted);
    EndKeyWait();
    // Row r is at strength r + 1, as SweepStrengths makes them. Said before the step is
    // recorded: a history that cannot take it says so last.
    if (recordedStrength == kSweepStrength)
        ShowMessage(app, ActionText(kSweptRows, app.destinationTray, kRows - 1, kRows));
    RecordMutationStep(app, parent, recordedStrength);
    app.currentTray = app.destinationTray;
    if (drawn) {
        ShowTrayPicture(app, drawn);
    } else if (growing) {
        GrowCurrentTray(app, std::move(growing));
    } else {
        // Cells made again but not drawn in time: the redraw has what is left of the budget,
        // and at least the least a drawing has.
        app.drawings.firstFrameDeadline = deadline;
        TrayRedraw(app);
    }
    app.lastAction =
        recordedStrength == kSweepStrength
            ? ActionText(kActionSwept, sourceTray, cell.column, cell.row, app.destinationTray)
            : ActionText(kActionMutated, sourceTray, cell.column, cell.row, app.destinationTray,
                         recordedStrength);
}

}  // namespace

void MutateDestinationTray(App& app) {
    MutateInto(app, EvenStrengths(app.mutationStrength), app.mutationStrength);
}

void SweepDestinationTray(App& app) {
    MutateInto(app, SweepStrengths(), kSweepStrength);
}

void ChangeMutationStrength(App& app, int by) {
    const int wanted = app.mutationStrength + by;
    if (wanted < kMinStrength) {
        ShowMessage(app, ActionText(kLeastStrength, kMinStrength));
    } else if (wanted > kMaxStrength) {
        ShowMessage(app, ActionText(kGreatestStrength, kMaxStrength));
    } else {
        app.mutationStrength = wanted;
        RecordMutationStrength(app);
        ShowMessage(app, ActionText(kStrengthMessage, wanted, wanted, wanted == 1 ? "" : "s"));
    }
    app.lastAction = app.message.text;
}

void MutationStrengthKeys(App& app) {
    if (key[KEY_OPENBRACE]) {
        key[KEY_OPENBRACE] = 0;
        ChangeMutationStrength(app, -1);
    }
    if (key[KEY_CLOSEBRACE]) {
        key[KEY_CLOSEBRACE] = 0;
        ChangeMutationStrength(app, 1);
    }
}
