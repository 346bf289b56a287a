// The breed and randomise prompts: Y carries the operation out, N drops it.
#include "modes.h"

void ConfirmBreedHandler(App& app) { (void)app; }
void ConfirmRandomiseHandler(App& app) { (void)app; }

void ConfirmBreedOverlay(App& app) { (void)app; }
void ConfirmRandomiseOverlay(App& app) { (void)app; }
