// Start-up's claim on Save/: the lock, or the message that another copy holds it.
#include "save_folder_claim.h"

#include <allegro.h>

#include "save_lock.h"
#include "texts.h"

bool ClaimSaveFolder() {
    if (LockSaveFolder()) return true;
    // Without a screen the library shows this in a small window of its own where it can,
    // and otherwise writes it to standard output.
    allegro_message(kSaveFolderInUse);
    return false;
}
