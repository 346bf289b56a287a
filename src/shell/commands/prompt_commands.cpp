// The two commands that a prompt's Y carries out: breeding and refilling the destination tray.
#include "shell/action_text.h"
#include "shell/commands/history_commands.h"
#include "shell/commands/tray_limits.h"
#include "shell/machine/progress_painters.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "trays/tray_breeding.h"

void BreedDestinationTray(App& app) {
    // Both parents are copied out before anything is written: the destination may be
    // the very tray they come from.
    const int sourceTray = app.currentTray;
    const PlantTray& source = app.trays[sourceTray];
    const Plant parent1 = source.GetPlant(app.parent1Cell.column, app.parent1Cell.row);
    const Plant parent2 = source.GetPlant(app.parent2Cell.column, app.parent2Cell.row);
    if (!BreedingFits(app, parent1, parent2)) return;

    std::vector<ChildOrigins> origins;
    BreedIntoTray(app.trays[app.destinationTray], parent1, app.parent1Cell.column,
                  app.parent1Cell.row, parent2, app.parent2Cell.column, app.parent2Cell.row,
                  ProgressBar(), &origins);
    // The step is written while the children draw, and before any frame shows them.
    app.currentTray = app.destinationTray;
    TrayRedraw(app, [&] { RecordBreedingStep(app, parent1, parent2, origins); });
    app.lastAction =
        ActionText(kActionBred, sourceTray, app.parent1Cell.column, app.parent1Cell.row,
                   app.parent2Cell.column, app.parent2Cell.row, app.destinationTray);
}

void RefillDestinationTray(App& app) {
    // The destination comes on show first, so the refill's progress and the redraw are its.
    app.currentTray = app.destinationTray;
    app.trays[app.destinationTray].Randomise(ProgressBar());
    // The step is written while the new plants draw, and before any frame shows them.
    TrayRedraw(app, [&] { RecordRandomiseStep(app); });
    app.lastAction = ActionText(kActionRefilled, app.destinationTray);
}
