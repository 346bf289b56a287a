// Start-up's word on tray files it could not take in as they were: kept aside and named.
#pragma once

#include <string>
#include <vector>

#include "shell/app.h"

// Keeps each tray file met with a fault aside (KeepTrayFileAside) before the history sees
// the files, and says what was wrong and where the file went: one line on standard error a
// file, and one short text a file in app.waitingWarnings, in tray order.
void KeepFaultyTrayFilesAside(App& app);

// Shows the next waiting warning once the message line is free; a pass at a time.
void ShowWaitingWarning(App& app);
