// Start-up's claim on Save/: one copy of the program per folder, and whether the run has one.
#pragma once

// What start-up found of Save/; the run keeps to it until it ends.
enum class SaveFolderClaim {
    // No Save/: the run reads and writes no file in it, even when one is made meanwhile.
    Absent,
    // Save/ is the run's: locked, or unguarded where the folder cannot be locked.
    Ours,
    // Another copy of the program holds it.
    InUse
};

// Looks for Save/ and locks it for the run; when another copy holds it, says so with
// allegro_message, having touched nothing. Called before the screen is opened.
SaveFolderClaim ClaimSaveFolder();
