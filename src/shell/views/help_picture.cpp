// Drawing the help screen: the rows of a view's table, the clipboard, and the run's state.
#include "shell/views/help_picture.h"

#include <allegro.h>
#include <unistd.h>

#include <climits>

#include "files/save_lock.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "plants/draw_job.h"
#include "shell/action_text.h"
#include "shell/commands/growing_drawings.h"
#include "shell/texts.h"
#include "trays/tray_draw_job.h"

namespace {

// The key column stands out from the actions in yellow.
constexpr int kInputRed = 255;
constexpr int kInputGreen = 255;
constexpr int kInputBlue = 0;
static_assert(sizeof kHelpClipboardInPart - 1 <= kHelpClipboardSize / kHelpFontWidth,
              "the clipboard's label stays above its picture, clear of the lines beside it");

std::string SavePlace(const App& app) {
    if (!app.saveFolder) return kHelpTraysNowhere;
    char folder[PATH_MAX];
    // The folder the run works in holds Save/; --user-folder has moved there by now.
    const std::string save = std::string(kSaveDirectory) + "/";
    if (!getcwd(folder, sizeof folder)) return save;
    return std::string(folder) + "/" + save;
}

std::string HistoryLine(App& app) {
    if (!app.history) return kHelpNoHistory;
    HistoryStore& store = *app.history;
    const int steps = StepCount(store);
    const int undo = StepsToUndo(store);
    const int redo = StepsToRedo(store);
    if (steps < 0 || undo < 0 || redo < 0) return kHelpHistoryUnreadable;
    std::string line =
        ActionText(kHelpHistory, steps, steps == 1 ? kHelpStep : kHelpSteps, undo, redo);
    if (store.path == kMemoryHistory) line += kHelpHistoryForRun;
    const int waiting = static_cast<int>(app.pendingSteps.steps.size());
    if (waiting > 0) line += ActionText(kHelpHistoryWaiting, waiting);
    return line;
}

// The strength M makes mutants at, and whether the next run of this folder starts with it.
std::string StrengthLine(const App& app) {
    const bool kept = app.history && app.history->path != kMemoryHistory;
    return ActionText(kHelpStrength, app.mutationStrength,
                      kept ? kHelpStrengthKept : kHelpHistoryForRun);
}

// Cut into lines of the given width, so a long folder name is shown whole.
void AddWrapped(std::vector<std::string>& lines, const std::string& text, size_t columns) {
    for (size_t at = 0; at < text.size(); at += columns) lines.push_back(text.substr(at, columns));
}

void DrawRow(BITMAP* target, const HelpRow& row, int y, int inputColour) {
    textout_ex(target, font, row.input, kHelpMargin, y, inputColour, -1);
    textout_ex(target, font, row.action, kHelpActionX, y, kColourWhite, -1);
}

// True when the whole plant was drawn within the budget.
bool DrawClipboard(App& app, BITMAP* target, int x, int y) {
    BITMAP* cell = create_sub_bitmap(target, x, y, kHelpClipboardSize, kHelpClipboardSize);
    if (!cell) return false;
    bool whole = false;
    {
        // The job draws into the sub-bitmap, which outlives it; the one cell goes in one go.
        const std::unique_ptr<DrawJob> job =
            StartTrayDrawJob({{cell, {0}, {app.clipboard}}}, kHelpClipboardSize, 0);
        whole = WaitWithin(*job, app.drawings.budgetSeconds) && job->PartDone(0);
    }
    destroy_bitmap(cell);
    return whole;
}

}  // namespace

std::vector<std::string> HelpInfoLines(App& app) {
    std::vector<std::string> lines;
    const std::string action = app.lastAction.empty() ? kHelpNoAction : app.lastAction;
    AddWrapped(lines, ActionText(kHelpLastAction, action.c_str()), kHelpInfoColumns);
    AddWrapped(lines, ActionText(kHelpTraysKept, SavePlace(app).c_str()), kHelpInfoColumns);
    AddWrapped(lines, HistoryLine(app), kHelpInfoColumns);
    AddWrapped(lines, StrengthLine(app), kHelpInfoColumns);
    return lines;
}

void DrawHelpPicture(App& app, const HelpTable& keys, BITMAP* target) {
    clear_to_color(target, kColourBlack);
    textprintf_ex(target, font, kHelpMargin, kHelpHeadingY, kColourWhite, -1, kHelpHeading,
                  keys.view);
    const int inputColour = makecol(kInputRed, kInputGreen, kInputBlue);
    int y = kHelpRowsY;
    for (int r = 0; r < keys.count; r++, y += kHelpRowHeight)
        DrawRow(target, keys.rows[r], y, inputColour);
    y += kHelpRowHeight;
    for (int r = 0; r < kEveryViewKeys.count; r++, y += kHelpRowHeight)
        DrawRow(target, kEveryViewKeys.rows[r], y, inputColour);

    const int pictureY = kHelpInfoY + kHelpRowHeight;
    const bool whole = DrawClipboard(app, target, kHelpMargin, pictureY);
    textout_ex(target, font, whole ? kHelpClipboard : kHelpClipboardInPart, kHelpMargin, kHelpInfoY,
               kColourWhite, -1);
    y = kHelpInfoY;
    for (const std::string& line : HelpInfoLines(app)) {
        textout_ex(target, font, line.c_str(), kHelpInfoX, y, kColourWhite, -1);
        y += kHelpRowHeight;
    }
    textout_ex(target, font, kHelpBack, kTextX, kModeLineY, kColourWhite, kColourBlack);
}
