// K and I: plant codes through the desktop clipboard, offered and read on the program's own
// X connection, polled once a pass.
#include "shell/commands/clipboard_commands.h"

#include "codes/plant_code.h"
#include "shell/action_text.h"
#include "shell/commands/history_commands.h"
#include "shell/commands/tray_limits.h"
#include "shell/machine/desktop_clipboard.h"
#include "shell/message_line.h"
#include "shell/texts.h"

namespace {

// What an answer without a text to read says on the message line; null for a text.
const char* NoTextMessage(ReadOutcome outcome) {
    switch (outcome) {
        case ReadOutcome::Text: break;
        case ReadOutcome::NoText: return kClipboardHoldsNoCode;
        case ReadOutcome::NoAnswer: return kClipboardDidNotAnswer;
        case ReadOutcome::TooLong: return kClipboardTooLong;
        case ReadOutcome::Broken: return kClipboardBrokeInPaste;
    }
    return nullptr;
}

// The clipboard's answer to an I: a plant code fills the cell it was pressed over.
void Paste(App& app, const ClipboardReading& reading) {
    const ClipboardPaste paste = app.clipboardPaste;
    app.clipboardPaste.waiting = false;
    if (const char* message = NoTextMessage(reading.outcome)) {
        ShowMessage(app, message);
        return;
    }
    // The answer lands only where it was asked for: a click or a key meanwhile may have put
    // another view or, with an undo or a Space, another tray on show.
    if (app.mode != paste.mode) {
        ShowMessage(app, kClipboardViewChanged);
        return;
    }
    if (app.currentTray != paste.tray) {
        ShowMessage(app, kClipboardPasteDropped);
        return;
    }
    const CodeReading code = ReadPlantCode(reading.text);
    if (!code.ok) {
        ShowMessage(app, code.isCode ? code.message : kClipboardHoldsNoCode);
        return;
    }
    if (!PasteFits(app, paste.tray, paste.cell, code.plant)) return;
    app.trays[paste.tray].SetPlant(paste.cell.column, paste.cell.row, code.plant);
    // Said before it is recorded: a history that cannot take the step says so last.
    app.lastAction = ActionText(kActionPastedCode, paste.tray, paste.cell.column, paste.cell.row);
    ShowMessage(app, app.lastAction);
    RecordPasteStep(app, paste.cell);
    CellRedraw(app, paste.cell, code.plant);
}

// K and I without a connection: there was none from the start, or it broke.
void SayNoClipboard(App& app) {
    ShowMessage(app, app.desktopClipboardBroke ? kClipboardBroke : kNoDesktopClipboard);
}

}  // namespace

void OpenClipboard(App& app) {
    app.desktopClipboard = OpenDesktopClipboard();
}

void CloseClipboard(App& app) {
    CloseDesktopClipboard(app.desktopClipboard);
    app.desktopClipboard = nullptr;
}

void CopyPlantCode(App& app, Cell cell) {
    if (!app.desktopClipboard) return SayNoClipboard(app);
    const Cell at = InGrid(cell);
    CopyCodeOf(app, app.trays[app.currentTray].GetPlant(at.column, at.row));
    app.lastAction = ActionText(kActionCopiedCode, app.currentTray, at.column, at.row);
}

void CopyCodeOf(App& app, const Plant& plant) {
    if (!app.desktopClipboard) return SayNoClipboard(app);
    OfferText(*app.desktopClipboard, PlantCode(plant));
}

void PastePlantCode(App& app, Cell cell) {
    if (!app.desktopClipboard) return SayNoClipboard(app);
    // One read at a time: the first I's cell is the one its answer fills.
    if (app.clipboardPaste.waiting) return;
    app.clipboardPaste = {true, app.mode, app.currentTray, InGrid(cell)};
    RequestText(*app.desktopClipboard, ClipboardClock::now());
}

bool ServeClipboard(App& app) {
    if (!app.desktopClipboard) return false;
    DesktopClipboard& clipboard = *app.desktopClipboard;
    PollDesktopClipboard(clipboard, ClipboardClock::now());
    // A pasted cell comes with no input of this pass and no message of its own: the frame is
    // composed whenever an answer is taken.
    bool answered = false;
    if (const std::optional<OfferOutcome> offer = TakeOfferOutcome(clipboard)) {
        ShowMessage(app, *offer == OfferOutcome::Held ? kPlantCodeCopied : kClipboardNotTaken);
        answered = true;
    }
    const std::optional<ClipboardReading> reading = TakeReading(clipboard);
    if (reading && app.clipboardPaste.waiting) {
        Paste(app, *reading);
        answered = true;
    }
    // A connection that broke is closed; the run and its trays go on without it.
    if (ClipboardBroken(clipboard)) {
        CloseClipboard(app);
        app.desktopClipboardBroke = true;
    }
    return answered;
}
