// Breeding the destination tray from the two parents of the tray on show.
#include "modes.h"

void BreedDestinationTray(App& app) { (void)app; }
