// A shell source that reaches down to every layer below it: with the shell's include roots it
// builds, so the trays check fails for the layer rule and nothing else.
#include "history/history_store.h"
#include "plants/plant.h"
#include "shell/app.h"
#include "trays/plant_tray.h"
