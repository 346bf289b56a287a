// A shell source that reaches down to every layer below it: with the shell's include roots it
// builds, so the refusals of the lower layers fail for the layer rule and nothing else.
#include "codes/plant_code.h"
#include "files/atomic_file.h"
#include "history/history_store.h"
#include "pictures/canvas.h"
#include "plants/plant.h"
#include "shell/app.h"
#include "trays/plant_tray.h"
