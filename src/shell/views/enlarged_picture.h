// The enlarged view's picture: the plant on show, drawn where the zoom puts it.
#pragma once

#include "shell/app.h"

// The zoom as the view's size starts it: the plant whole, not zoomed, not fitted.
void ResetEnlargedZoom(App& app);

// The plant on show: the tray's cell, or the pedigree's or the album's plant.
Plant EnlargedPlant(const App& app);

// F's zoom: the plant fitted to the view, a twentieth of the shorter side free (FitPlacement,
// as plant-tool render --fit). False, and the zoom left alone, when the plant cannot be
// measured.
bool FitEnlargedZoom(App& app);

// The only moments the enlarged plant is drawn: on entry, after a zoom, a fit, a wheel notch
// and a reset. Clears the view and draws the plant on show in tiles of tileSize pixels, the
// view's own (plant_picture.h).
void DrawEnlargedPlant(App& app, int tileSize);
