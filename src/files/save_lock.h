// One copy of the program per Save folder: an exclusive lock on the folder itself.
#pragma once

#include <cstddef>
#include <string>

// The program never creates the directory; without it nothing is read or written.
constexpr char kSaveDirectory[] = "Save";

// Whether path starts with kSaveDirectory and a slash: the names of the files in it spell the
// folder out, to stay plain text, and are checked against the one name with this.
constexpr bool InSaveDirectory(const char* path) {
    size_t at = 0;
    while (kSaveDirectory[at] != '\0' && path[at] == kSaveDirectory[at]) at++;
    return kSaveDirectory[at] == '\0' && path[at] == '/';
}

// What trying the lock of a Save folder found.
enum class SaveLock { Held, NoFolder, InUse };

// Opens directory read-only (nothing is created in it) and takes an exclusive flock on it
// without waiting. Held: *fd keeps the lock until it is closed; the kernel lets go of it
// when the process ends, however it ends, so a killed run leaves no stale lock. InUse:
// another open of the folder holds it. NoFolder: there is no folder to lock.
SaveLock TakeSaveLock(const char* directory, int* fd);

// The lock of the folder a file resolves to, when a link led there from folder `from`: None
// when the file is in that very folder (its lock is the one already held, and a second
// would only meet the first), otherwise as TakeSaveLock.
enum class LinkedFolderLock { None, Held, NoFolder, InUse };
LinkedFolderLock TakeLinkedFolderLock(const std::string& from, const std::string& destination,
                                      int* fd);

// The program's own Save/ (kSaveDirectory), locked once at start-up for the whole run;
// false only when another copy of the program holds it. Without Save/ there is no lock.
bool LockSaveFolder();

// Whether this process holds the lock of Save/: whatever else writes into the folder (the
// tray files, any later store beside them) relies on it to be the only writer.
bool HoldsSaveFolder();
