// The tray view: choosing trays, marking parents, copy and paste, and its overlay.
#include <allegro.h>

#include "modes.h"
#include "plant_tray.h"

// Commands that need a cell act only while the pointer is over the grid.
static bool PointerOverGrid() { return mouse_y < kGridHeight; }

void TrayViewHandler(App& app) {
    // 7: a left click enlarges the plant under the pointer once the button is released.
    if ((mouse_b & 1) && PointerOverGrid()) {
        while (mouse_b & 1) {
        }
        EnterEnlargedView(app);
    }
}

void TrayViewOverlay(App& app) { (void)app; }
