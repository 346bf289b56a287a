// The tray-size checks of paste, breeding and mutation over the one count of a file's bytes.
#include "shell/commands/tray_limits.h"

#include "shell/action_text.h"
#include "shell/message_line.h"
#include "shell/texts.h"
#include "trays/tray_size.h"

namespace {

// The result is always false, so a check can return this call directly as its own refusal.
bool Refuse(App& app, const char* format, int tray) {
    ShowWarning(app, ActionText(format, tray, kMaxTrayFileMebibytes));
    return false;
}

}  // namespace

bool PasteFits(App& app, int tray, Cell cell, const Plant& plant) {
    // Cells count row by row: column 2 of row 1 gives 2 + kColumns.
    const int index = cell.column + cell.row * kColumns;
    if (TrayFileFits(TrayFileSizeWith(app.trays[tray].plants, index, plant))) return true;
    return Refuse(app, kPasteTooLarge, tray);
}

bool BreedingFits(App& app, const Plant& parent1, const Plant& parent2) {
    // Judged from the parents alone, before any child exists; what the destination tray holds now
    // plays no part.
    if (TrayFileFits(BredTrayFileBound(parent1, parent2))) return true;
    return Refuse(app, kBreedingTooLarge, app.destinationTray);
}

bool MutationFits(App& app, const Plant& parent) {
    // One parent is enough for this bound, so no mutant need be made first.
    if (TrayFileFits(MutatedTrayFileBound(parent))) return true;
    return Refuse(app, kMutationTooLarge, app.destinationTray);
}
