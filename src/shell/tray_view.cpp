// The tray view: choosing trays, marking parents, copy and paste, and its overlay.
#include "modes.h"

void TrayViewHandler(App& app) { (void)app; }

void TrayViewOverlay(App& app) { (void)app; }
