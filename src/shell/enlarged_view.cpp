// The enlarged view of one plant and its zoomed form, with their overlays.
#include "modes.h"

void EnterEnlargedView(App& app) { app.mode = Enlarged; }

void EnlargedHandler(App& app) { (void)app; }
void ZoomedHandler(App& app) { (void)app; }

void EnlargedOverlay(App& app) { (void)app; }
void ZoomedOverlay(App& app) { (void)app; }
