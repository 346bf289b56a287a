// Keeping each tray's last whole picture and showing it again while the tray is unchanged.
#include "shell/commands/kept_tray_pictures.h"

#include <allegro.h>

#include <cassert>

#include "shell/app.h"

void BitmapFree::operator()(BITMAP* bitmap) const {
    destroy_bitmap(bitmap);
}

namespace {

// Depth counts as well as size, so a picture kept at another colour depth is drawn again instead
// of being converted by blit.
bool SameSize(BITMAP* a, BITMAP* b) {
    return a->w == b->w && a->h == b->h && bitmap_color_depth(a) == bitmap_color_depth(b);
}

}  // namespace

bool ShowKeptTrayPicture(App& app) {
    KeptTrayPictures& kept = app.drawings.kept;
    const KeptTrayPicture& picture = kept.trays[app.currentTray];
    if (!picture.picture || !SameSize(picture.picture.get(), app.trayImage) ||
        picture.plants != app.trays[app.currentTray].plants)
        return false;
    blit(picture.picture.get(), app.trayImage, 0, 0, 0, 0, app.trayImage->w, app.trayImage->h);
    // Marked as kept already, so KeepWholeTrayImage doesn't copy the same pixels straight back.
    kept.shown = {app.currentTray, picture.plants, true};
    return true;
}

void BeginTrayImage(App& app) {
    app.drawings.kept.shown = {app.currentTray, app.trays[app.currentTray].plants, false};
}

// The default tray of -1 makes ChangeTrayImageCell and KeepWholeTrayImage do nothing until a tray
// is begun or shown again.
void ForgetTrayImage(App& app) {
    app.drawings.kept.shown = {};
}

void ChangeTrayImageCell(App& app, int cell, const Plant& plant) {
    TrayImageContent& shown = app.drawings.kept.shown;
    if (shown.tray < 0) return;
    assert(cell >= 0 && static_cast<size_t>(cell) < shown.plants.size() &&
           "a pasted cell lies in the tray's grid");
    shown.plants[cell] = plant;
    // The kept picture lacks this cell's new drawing, so the whole image must be copied again.
    shown.kept = false;
}

void KeepWholeTrayImage(App& app) {
    KeptTrayPictures& kept = app.drawings.kept;
    // While cells still grow the image is partial; a later call keeps it once they are done.
    if (kept.shown.tray < 0 || kept.shown.kept || !app.drawings.cells.empty()) return;
    KeptTrayPicture& picture = kept.trays[kept.shown.tray];
    if (!picture.picture || !SameSize(picture.picture.get(), app.trayImage)) {
        picture.picture.reset(create_bitmap_ex(bitmap_color_depth(app.trayImage), app.trayImage->w,
                                               app.trayImage->h));
        // Without memory for it the tray is only drawn again the next time.
        if (!picture.picture) return;
    }
    blit(app.trayImage, picture.picture.get(), 0, 0, 0, 0, app.trayImage->w, app.trayImage->h);
    // Taken from shown, not from the tray, whose plants may have changed since this image was
    // begun; the key must match the pixels.
    picture.plants = kept.shown.plants;
    kept.shown.kept = true;
}
