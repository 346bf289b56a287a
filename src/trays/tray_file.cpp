// Reading and writing the ten tray files, without ever losing the bytes of an old one.
#include "trays/tray_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "files/atomic_file.h"
#include "files/file_read.h"
#include "files/file_replace.h"
#include "files/little_endian.h"
#include "files/piece_hasher.h"
#include "files/save_lock.h"
#include "plants/parallel_for.h"
#include "trays/tray_fingerprint.h"
#include "trays/tray_format.h"

std::string TrayFileName(int tray) {
    char name[32];
    std::snprintf(name, sizeof name, kTrayFileFormat, tray);
    return name;
}

namespace {

// A file from this size up is hashed on a thread of its own while it is judged: FNV-1a
// takes a byte at a time, and a large tray file takes longer to hash than to judge.
constexpr long long kHashBesideBytes = 4 * 1024 * 1024;

// What a read that hashes the whole file learns besides the judgement.
struct WholeRead {
    uint64_t hash = 0;
    int64_t bytesRead = 0;
    // The file's identity as it was opened.
    FileIdentity identity;
    // The system's error when the file could not be read to its end.
    int error = 0;
};

// The file read once from start to end, a piece at a time: each piece is judged and, when
// hashed, hashed from the same bytes, so only the tray and a few pieces are ever in memory.
struct PieceReader {
    int fd = -1;
    // Null when the bytes are not hashed; they then go through piece.
    PieceHasher* hasher = nullptr;
    std::vector<unsigned char> piece;
    int64_t bytesRead = 0;
    // The system's error of the first read that failed; no piece is read after it.
    int error = 0;
};

bool ReadPiece(void* context, const unsigned char** next, const unsigned char** end) {
    auto* reader = static_cast<PieceReader*>(context);
    if (!reader->hasher && reader->piece.empty()) reader->piece.resize(PieceHasher::kPieceSize);
    unsigned char* place = reader->hasher ? reader->hasher->Claim() : reader->piece.data();
    const size_t got = ReadUpTo(reader->fd, place, PieceHasher::kPieceSize, &reader->error);
    if (got == 0) return false;
    if (reader->hasher) reader->hasher->Publish(got);
    reader->bytesRead += static_cast<int64_t>(got);
    *next = place;
    *end = place + got;
    return true;
}

TrayFileCheck TooLarge(long long size) {
    TrayFileCheck check;
    check.problem = "the file is " + std::to_string(size) +
                    " bytes long, longer than any tray file can be (" +
                    std::to_string(kMaxTrayFileBytes) + " bytes)";
    check.offset = static_cast<long>(kMaxTrayFileBytes);
    return check;
}

// Reads and judges the tray file at name; with whole, every byte of it is read and hashed,
// those after the tray too.
TrayFileRead ReadTrayFileHashed(const std::string& name, std::vector<Plant>* plants,
                                WholeRead* whole) {
    TrayFileRead read;
    const int fd = OpenRegularFile(name, &read.type, &read.error, &read.size);
    if (fd < 0) return read;
    read.opened = true;
    if (whole) whole->identity = IdentityOfOpen(fd);
    if (read.size > kMaxTrayFileBytes) {
        close(fd);
        read.check = TooLarge(read.size);
        return read;
    }
    std::optional<PieceHasher> hasher;
    if (whole) hasher.emplace(read.size >= kHashBesideBytes);
    PieceReader reader;
    reader.fd = fd;
    reader.hasher = hasher ? &*hasher : nullptr;
    WordSource in;
    in.size = static_cast<size_t>(read.size);
    in.refill = ReadPiece;
    in.context = &reader;
    read.check = ReadTrayRecords(in, plants);
    if (whole) {
        while (ReadPiece(&reader, &in.next, &in.end)) continue;
        whole->error = reader.error;
        whole->bytesRead = reader.bytesRead;
        whole->hash = hasher->Finish();
    }
    close(fd);
    return read;
}

// What stands where a tray file should, in a few words.
std::string NotAFile(unsigned type) {
    switch (type) {
        case S_IFDIR: return "a folder is in its place";
        case S_IFIFO: return "a FIFO is in its place";
        case S_IFSOCK: return "a socket is in its place";
        case S_IFCHR:
        case S_IFBLK: return "a device is in its place";
    }
    return "it is no regular file";
}

}  // namespace

TrayFileRead ReadTrayFileAt(const std::string& name, std::vector<Plant>* plants) {
    return ReadTrayFileHashed(name, plants, nullptr);
}

TrayFileState ReadTrayFileWhole(const std::string& name, std::vector<Plant>* plants) {
    TrayFileState state;
    WholeRead whole;
    const TrayFileRead read = ReadTrayFileHashed(name, plants, &whole);
    // A file that could not be read to its end is as good as none.
    if (!read.opened || whole.error) {
        const int error = read.opened ? whole.error : read.error;
        if (error && error != ENOENT) {
            state.fault = TrayFileFault::Unreadable;
            state.faultText = std::strerror(error);
        } else if (read.type != 0) {
            state.fault = TrayFileFault::NotAFile;
            state.faultText = NotAFile(read.type);
        }
        return state;
    }
    state.present = true;
    state.identity = whole.identity;
    // A file too large to be a tray is there but never sound, and never what was written.
    if (read.size > kMaxTrayFileBytes) {
        state.size = read.size;
        state.fault = TrayFileFault::TooLarge;
        state.faultText = read.check.problem;
        return state;
    }
    state.size = whole.bytesRead;
    state.hash = whole.hash;
    state.sound = read.check.sound;
    state.exact = plants && state.sound && read.check.length == state.size;
    if (state.exact) state.fingerprint = TrayFingerprint(*plants);
    if (!state.sound) {
        state.fault = TrayFileFault::Damaged;
        state.faultText = read.check.problem;
    } else if (read.check.length < state.size) {
        const int64_t after = state.size - read.check.length;
        state.fault = TrayFileFault::BytesAfter;
        state.faultText =
            std::to_string(after) + (after == 1 ? " byte follows" : " bytes follow") + " the tray";
    }
    return state;
}

bool KeepTrayFileAside(int t, TrayFileState* file, std::string* error) {
    if (file->fault == TrayFileFault::None || file->fault == TrayFileFault::Unreadable) return true;
    std::string aside;
    if (!MoveAside(TrayFileName(t), kDamagedSuffix, &aside)) {
        *error = std::strerror(errno);
        return false;
    }
    TrayFileState moved;
    moved.fault = file->fault;
    moved.faultText = file->faultText;
    moved.keptAs = aside;
    *file = moved;
    return true;
}

TrayFileState ReadTrayFileState(const std::string& name) {
    return ReadTrayFileWhole(name, nullptr);
}

bool IsTrayFileStem(const std::string& stem) {
    for (int t = 0; t < kTrayCount; t++)
        if (std::string(kSaveDirectory) + "/" + stem == TrayFileName(t)) return true;
    return false;
}

void LoadTrays(PlantTray trays[kTrayCount], TrayFileState files[kTrayCount]) {
    // What a writer killed half-way left beside the tray files: nobody else writes in Save/.
    RemoveLeftTemporaries(kSaveDirectory, IsTrayFileStem, true);
    // Side by side: a large file takes a tenth of a second to read and hash. Reading takes
    // no random numbers, so the order the files are read in does not matter.
    // A file that is not a whole tray leaves the tray as it was made.
    ParallelFor(kTrayCount, WorkerCount(kTrayCount), [&](int, int t) {
        const TrayFileState state = ReadTrayFileWhole(TrayFileName(t), &trays[t].plants);
        if (files) files[t] = state;
    });
}

// Whether the file now at name holds anything that writing the tray would lose.
static bool HoldsMoreThanATray(const std::string& name) {
    if (!PathExists(name)) return false;
    const TrayFileRead read = ReadTrayFileAt(name, nullptr);
    return !read.opened || !read.check.sound || read.check.length != read.size;
}

// The other tray whose file is the very file a link of tray t leads to, or -1: that tray
// keeps it, and a link of t writes nothing there. Of two links to one file, the lower tray.
static int TrayKeptIn(int t, const std::string& destination) {
    const FileIdentity there = IdentityOf(destination);
    if (there.size < 0) return -1;
    for (int u = 0; u < kTrayCount; u++) {
        if (u == t) continue;
        const std::string name = TrayFileName(u);
        const FileIdentity theirs = IdentityOf(name);
        std::string end;
        const bool link = FollowLinks(name, &end) && end != name;
        if (theirs.device == there.device && theirs.inode == there.inode && (!link || u < t))
            return u;
    }
    return -1;
}

// Writes tray t; on failure returns false with *reason set and the old file as it was.
static bool SaveTray(int t, PlantTray& tray, std::string* reason) {
    const std::string name = TrayFileName(t);
    tray.plants.resize(kPlantsPerTray, Plant(Plant::Blank));
    for (Plant& plant : tray.plants)
        plant.chromosomes.resize(kChromosomeCount, Plant::Chromosome(Plant::Blank));
    // A tray file the user may not write is skipped: replacing it would change its bytes
    // and its mode. Only a regular file: anything else there is kept aside as damaged.
    if (IsRegularFile(name) && access(name.c_str(), W_OK) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    // A file the next start would refuse as too long is never written: the old one stays.
    const int64_t size = TrayFileSize(tray.plants);
    if (!TrayFileFits(size)) {
        *reason = TrayTooLargeText(size);
        return false;
    }
    // A link to a tray file stays a link: the file it leads to is replaced, beside itself,
    // under the lock of its own folder. A link to anything else is kept aside as damaged.
    std::string destination = name;
    if (IsRegularFile(name) && !FollowLinks(name, &destination)) {
        *reason = std::strerror(errno);
        return false;
    }
    const int keeper = destination == name ? -1 : TrayKeptIn(t, destination);
    if (keeper >= 0) {
        *reason =
            "it leads to " + destination + ", which tray " + std::to_string(keeper) + " is kept in";
        return false;
    }
    int folderLock = -1;
    if (TakeLinkedFolderLock(kSaveDirectory, destination, &folderLock) == LinkedFolderLock::InUse) {
        *reason = "it leads to " + destination + ", whose folder is in use by another program";
        return false;
    }
    const std::vector<unsigned char> bytes = TrayFileBytes(tray.plants);
    AtomicWrite how;
    // A file name of the program's own, which a run that stopped half-way leaves behind.
    how.temporary = destination + kTemporarySuffix;
    // As a new file, whatever the mode of the one it replaces.
    how.keepAttributes = false;
    how.beforeRename = [&](std::string* error) {
        std::string aside;
        if (!HoldsMoreThanATray(destination) || MoveAside(destination, kDamagedSuffix, &aside))
            return true;
        *error = std::strerror(errno);
        return false;
    };
    const bool written =
        WriteFileAtomically(destination, WritingBytes(bytes.data(), bytes.size()), reason, how);
    if (folderLock >= 0) close(folderLock);
    return written;
}

bool SaveTrays(PlantTray trays[kTrayCount], TrayFileState files[kTrayCount]) {
    if (!IsDirectory(kSaveDirectory)) return true;
    bool unchanged[kTrayCount] = {};
    if (files) {
        // As SaveTray makes them before writing, so that the fingerprints are of what it writes.
        for (int t = 0; t < kTrayCount; t++) {
            trays[t].plants.resize(kPlantsPerTray, Plant(Plant::Blank));
            for (Plant& plant : trays[t].plants)
                plant.chromosomes.resize(kChromosomeCount, Plant::Chromosome(Plant::Blank));
        }
        // Side by side: a large tray takes milliseconds to go over.
        ParallelFor(kTrayCount, WorkerCount(kTrayCount), [&](int, int t) {
            unchanged[t] = files[t].exact && IdentityOf(TrayFileName(t)) == files[t].identity &&
                           TrayFingerprint(trays[t].plants) == files[t].fingerprint;
        });
    }
    bool all = true;
    for (int t = 0; t < kTrayCount; t++) {
        const std::string name = TrayFileName(t);
        std::string reason;
        // A file the user may not write is named as ever, even when it holds the tray.
        const bool skipped = unchanged[t] && access(name.c_str(), W_OK) == 0;
        const bool saved = skipped || SaveTray(t, trays[t], &reason);
        if (files && !skipped) {
            const TrayBytesSum sum = SumTrayFileBytes(trays[t].plants);
            if (saved) {
                files[t] = TrayFileState();
                files[t].present = true;
                files[t].sound = true;
                files[t].size = sum.size;
                files[t].hash = sum.hash;
                files[t].identity = IdentityOf(name);
                files[t].exact = true;
                files[t].fingerprint = TrayFingerprint(trays[t].plants);
            } else {
                // The old file stays: what it holds is read again.
                files[t] = ReadTrayFileState(name);
            }
            files[t].holdsTray = files[t].size == sum.size && files[t].hash == sum.hash;
        }
        if (files && skipped) files[t].holdsTray = true;
        if (saved) continue;
        std::fprintf(stderr, kTraySaveFailed, t, name.c_str(), reason.c_str());
        std::fputc('\n', stderr);
        all = false;
    }
    return all;
}
