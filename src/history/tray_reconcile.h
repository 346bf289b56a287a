// The history against the tray files: recovery and outside changes at start-up, files at the end.
#pragma once

#include <cstdint>

#include "history/history_store.h"
#include "trays/plant_tray.h"
#include "trays/tray_file.h"

// Start-up, with the trays as the tray files left them and files their states:
// - a tray the history does not know yet is recorded as its first state;
// - a file that holds exactly what the program last wrote (or, without a file, when the
//   program never wrote one) while the history has later steps of that tray: the tray is
//   restored to them;
// - a file that holds anything else, or one met with a fault: the tray stays as read (or as
//   made, when the file could not be read) and is recorded as a step of the kind the file
//   gave it (file, damaged, unread, or randomise without a file).
// False with store.error set when the history failed; a tray is changed only when all of
// its plants could be read from the history. Only the trays from firstTray up to endTray
// are looked at, in one transaction: start-up takes the tray of the first frame before it
// and the others after it.
bool ReconcileTrays(HistoryStore& store, PlantTray trays[kTrayCount],
                    const TrayFileState files[kTrayCount], int firstTray = 0,
                    int endTray = kTrayCount);

// After the trays are written at the end: what each file now holds, and whether that is
// the tray's latest state, as SaveTrays left files.
bool RecordTrayFiles(HistoryStore& store, const TrayFileState files[kTrayCount]);
