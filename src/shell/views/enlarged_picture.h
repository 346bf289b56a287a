// The enlarged view's picture: the plant on show, drawn where the zoom puts it.
#pragma once

#include "shell/app.h"

// The zoom as the view's size starts it: the plant whole, not zoomed.
void ResetEnlargedZoom(App& app);

// The only moments the enlarged plant is drawn: on entry, after a zoom and after a reset.
// Clears the view and draws the plant on show (the tray's cell, or the pedigree's plant) in
// tiles of tileSize pixels, the view's own (plant_picture.h).
void DrawEnlargedPlant(App& app, int tileSize);
