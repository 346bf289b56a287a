// The ten tray files, Save/Tray0.plt to Save/Tray9.plt: read at start-up, written at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_read.h"
#include "files/save_lock.h"
#include "trays/plant_tray.h"
#include "trays/tray_format.h"
#include "trays/tray_size.h"

constexpr int kTrayCount = 10;

constexpr char kTrayFileFormat[] = "Save/Tray%d.plt";
static_assert(InSaveDirectory(kTrayFileFormat), "the tray files are in the Save folder");
// A tray is written beside its file under this suffix and then renamed over it.
constexpr char kTemporarySuffix[] = ".tmp";
// A file that cannot be read as a whole tray is kept under this suffix, never overwritten.
constexpr char kDamagedSuffix[] = ".damaged";
// The one message of the tray files: tray number, file name, reason.
constexpr char kTraySaveFailed[] = "Tray %d could not be saved to %s: %s";

std::string TrayFileName(int tray);

// What kept a file from being taken in as exactly a tray at start-up.
enum class TrayFileFault {
    None,
    // Not a tray: cut short, or values no tray has.
    Damaged,
    // Larger than kMaxTrayFileBytes, so never read.
    TooLarge,
    // A folder, a FIFO, a device or a socket in its place.
    NotAFile,
    // There, but it could not be read: no permission, or the disk failed.
    Unreadable,
    // A whole tray, read, with bytes after it that writing the tray would lose.
    BytesAfter,
};

// What a tray file held when the program last read or wrote it.
struct TrayFileState {
    // A regular file was there.
    bool present = false;
    // It holds a whole tray (bytes after it allowed), so the tray was read from it.
    bool sound = false;
    // -1 without a file.
    int64_t size = -1;
    // FNV-1a over its bytes.
    uint64_t hash = 0;
    // The file's identity as it was read or written.
    FileIdentity identity;
    // The file is the byte form of the plants read from it (or written to it) and nothing
    // more; fingerprint is theirs.
    bool exact = false;
    uint64_t fingerprint = 0;
    // Set by SaveTrays: the file holds exactly the tray's byte form.
    bool holdsTray = false;
    // Set by a read: what was wrong with the file, and why in a few words ("plant 3,
    // chromosome 5: the file ends inside angle", "a folder is in its place"); None when
    // there was no file at all.
    TrayFileFault fault = TrayFileFault::None;
    std::string faultText;
    // Set by KeepTrayFileAside: the name the file was kept under.
    std::string keptAs;
};

// What reading one tray file found.
struct TrayFileRead {
    // A regular file was opened and judged; otherwise error says why not (ENOENT: nothing
    // there) or type says what is there instead (a folder, a FIFO, a device, a socket).
    bool opened = false;
    int error = 0;
    unsigned type = 0;
    // The file's length in bytes, and the judgement of them.
    long long size = 0;
    TrayFileCheck check;
};

// Reads the tray file at name once from its start, in pieces of 64 KB, judging the words
// as they come; the bytes are little-endian on every host, so plain reads serve. Only a
// regular file is opened, without waiting (a FIFO is never opened, so nothing blocks), and
// one larger than kMaxTrayFileBytes is judged damaged unread. When the file is sound and
// plants is given, *plants becomes its plants.
TrayFileRead ReadTrayFileAt(const std::string& name, std::vector<Plant>* plants);

// The same in one pass over one read of the file's bytes, in pieces of 64 KB, hashing every
// byte as it comes (the bytes after the tray too) and noting the file's identity.
TrayFileState ReadTrayFileWhole(const std::string& name, std::vector<Plant>* plants);

// Moves the file of tray t aside (name + kDamagedSuffix, then .1, ...) when *file says it is
// no tray or holds bytes after its tray, as SaveTrays would at the end: *file then says
// there is no file, keeping its fault and naming keptAs. A file that could not be read stays
// where it is. False with *error set when the move failed; the file is then as it was.
bool KeepTrayFileAside(int t, TrayFileState* file, std::string* error);

// What the tray file at name holds, its plants judged but not kept.
TrayFileState ReadTrayFileState(const std::string& name);

// Whether stem is the name of a tray file within Save/: "Tray0.plt" to "Tray9.plt".
bool IsTrayFileStem(const std::string& stem);

// Replaces every tray whose file holds a whole tray; the others keep their plants. The ten
// files are read side by side, each once; files, when given, takes what each held. First the
// temporary files of tray files that a run stopped half-way left in Save/ are removed: the
// caller holds Save/'s lock (or nothing else is writing there).
void LoadTrays(PlantTray trays[kTrayCount], TrayFileState files[kTrayCount] = nullptr);

// Writes every tray to its file through the atomic writer: a flushed temporary file beside
// it, name + kTemporarySuffix, renamed over it. A file
// there that is not a whole tray, or holds bytes after it, is first moved aside; a tray
// file the user may not write is left as it is. Each tray that is not written is named on
// standard error and the others are still written. False when Save/ exists and any tray
// was not written; true without Save/, where nothing is written and nothing said.
// With files, what each file held when last read or written: a tray that still holds the
// plants of an exact file, which nothing has touched since, is not written again.
// files then takes what each file now holds (a failed write reads the old file back).
bool SaveTrays(PlantTray trays[kTrayCount], TrayFileState files[kTrayCount] = nullptr);
