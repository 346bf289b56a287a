// Start-up's claim on Save/: one copy of the program per folder.
#pragma once

// Locks Save/ for the run; when another copy holds it, says so with allegro_message and
// returns false, having touched nothing. Called before the screen is opened.
bool ClaimSaveFolder();
