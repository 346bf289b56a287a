// The help screen's mode: H, F1 or ? in a view shows it; any key or the right button leaves.
#include <allegro.h>

#include "shell/machine/frame_pace.h"
#include "shell/machine/pointer.h"
#include "shell/modes.h"
#include "shell/views/help_keys.h"
#include "shell/views/help_picture.h"

namespace {

void LeaveHelp(App& app) {
    destroy_bitmap(app.helpImage);
    app.helpImage = nullptr;
    app.mode = app.helpFrom;
    // Cells that finished growing under the help screen went into trayImage only.
    if (app.helpOverTray) blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}

}  // namespace

void EnterHelp(App& app, const HelpTable& keys, bool overTray) {
    // Taken, so the key still held is not the one that goes back.
    for (int r = 0; r < kHelpKeyRows; r++)
        for (int k : kEveryViewKeys.rows[r].keys) key[k] = 0;
    BITMAP* image = create_bitmap(app.buffer->w, app.buffer->h);
    if (!image) return;
    // A drag under way is dropped: its button may be let go under the help screen.
    app.dragging = false;
    DrawHelpPicture(app, keys, image);
    app.helpImage = image;
    app.helpFrom = app.mode;
    app.helpOverTray = overTray;
    app.mode = Help;
}

void HelpHandler(App& app) {
    // Any key goes back and is taken, so it does nothing else. The modifiers are no keys of
    // their own: the Shift of Shift+/ is still down after the / that opened the help.
    bool anyKey = false;
    for (int k = 1; k < KEY_MODIFIERS; k++) {
        if (!key[k]) continue;
        anyKey = true;
        key[k] = 0;
    }
    if (anyKey) return LeaveHelp(app);
    if (ReadPointer().buttons & 2) {
        // Acts once the button is up, as every right click does.
        WaitForButtonRelease(2);
        LeaveHelp(app);
    }
}

void HelpOverlay(App& app) {
    if (app.helpImage) blit(app.helpImage, app.buffer, 0, 0, 0, 0, app.buffer->w, app.buffer->h);
}
