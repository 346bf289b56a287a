// Start-up's claim on Save/: the lock, or the message that another copy holds it.
#include "shell/machine/save_folder_claim.h"

#include <allegro.h>

#include "files/file_replace.h"
#include "files/save_lock.h"
#include "shell/texts.h"
#include "trays/tray_file.h"

SaveFolderClaim ClaimSaveFolder() {
    if (!IsDirectory(kSaveDirectory)) return SaveFolderClaim::Absent;
    if (LockSaveFolder()) return SaveFolderClaim::Ours;
    // Without a screen the library shows this in a small window of its own where it can,
    // and otherwise writes it to standard output.
    allegro_message(kSaveFolderInUse);
    return SaveFolderClaim::InUse;
}
