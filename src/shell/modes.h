// The handlers and overlays of the five modes, and their dispatch from the frame loop.
#pragma once

#include "app.h"

// Command stage: each handler runs its tests once per pass.
void TrayViewHandler(App& app);
void ConfirmBreedHandler(App& app);
void ConfirmRandomiseHandler(App& app);
void EnlargedHandler(App& app);
void ZoomedHandler(App& app);

// Composition stage: each overlay draws into app.buffer only.
void TrayViewOverlay(App& app);
void ConfirmBreedOverlay(App& app);
void ConfirmRandomiseOverlay(App& app);
void EnlargedOverlay(App& app);
void ZoomedOverlay(App& app);

// Called by the tray view once the entering click's button is released.
void EnterEnlargedView(App& app);

// Breeds the two parents of the current tray into the destination tray and shows it.
void BreedDestinationTray(App& app);

void RunHandler(App& app);
void RunOverlay(App& app);
