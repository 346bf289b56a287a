// The Save folder's lock over flock(2) on a read-only descriptor of the folder.
#include "files/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/atomic_file.h"

// The descriptor that holds the program's lock, open until the process ends.
static int g_saveFolderLock = -1;

SaveLock TakeSaveLock(const char* directory, int* fd) {
    const int folder = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened for reading cannot be locked either; the tray files
    // in it meet the same refusal when they are read and written.
    if (folder < 0) return SaveLock::NoFolder;
    int locked;
    do {
        locked = flock(folder, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        close(folder);
        // A file system without locks leaves the folder unguarded rather than unusable.
        return inUse ? SaveLock::InUse : SaveLock::NoFolder;
    }
    *fd = folder;
    return SaveLock::Held;
}

LinkedFolderLock TakeLinkedFolderLock(const std::string& from, const std::string& destination,
                                      int* fd) {
    const std::string folder = DirectoryOf(destination);
    struct stat a, b;
    if (stat(from.c_str(), &a) == 0 && stat(folder.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
        a.st_ino == b.st_ino)
        return LinkedFolderLock::None;
    switch (TakeSaveLock(folder.c_str(), fd)) {
        case SaveLock::Held: return LinkedFolderLock::Held;
        case SaveLock::InUse: return LinkedFolderLock::InUse;
        case SaveLock::NoFolder: break;
    }
    return LinkedFolderLock::NoFolder;
}

bool LockSaveFolder() {
    if (g_saveFolderLock >= 0) return true;
    return TakeSaveLock(kSaveDirectory, &g_saveFolderLock) != SaveLock::InUse;
}

bool HoldsSaveFolder() {
    return g_saveFolderLock >= 0;
}
