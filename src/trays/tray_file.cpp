// Reading and writing the ten tray files, without ever losing the bytes of an old one.
#include "trays/tray_file.h"

#include <allegro.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "plants/parallel_for.h"
#include "trays/descriptor_packfile.h"
#include "trays/file_replace.h"
#include "trays/little_endian.h"
#include "trays/piece_hasher.h"
#include "trays/tray_fingerprint.h"
#include "trays/tray_format.h"

std::string TrayFileName(int tray) {
    char name[32];
    std::snprintf(name, sizeof name, kTrayFileFormat, tray);
    return name;
}

namespace {

// A file from this size up is hashed on a thread of its own while it is judged.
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

struct PieceReader {
    PACKFILE* file = nullptr;
    // Null when the bytes are not hashed; they then go through piece.
    PieceHasher* hasher = nullptr;
    std::vector<unsigned char> piece;
    int64_t bytesRead = 0;
};

bool ReadPiece(void* context, const unsigned char** next, const unsigned char** end) {
    auto* reader = static_cast<PieceReader*>(context);
    if (!reader->hasher && reader->piece.empty()) reader->piece.resize(PieceHasher::kPieceSize);
    unsigned char* place = reader->hasher ? reader->hasher->Claim() : reader->piece.data();
    const long got = pack_fread(place, PieceHasher::kPieceSize, reader->file);
    if (got <= 0) return false;
    if (reader->hasher) reader->hasher->Publish(static_cast<size_t>(got));
    reader->bytesRead += got;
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

FileIdentity IdentityOfStatus(const struct stat& status) {
    FileIdentity identity;
    identity.device = static_cast<uint64_t>(status.st_dev);
    identity.inode = static_cast<uint64_t>(status.st_ino);
    identity.size = static_cast<int64_t>(status.st_size);
    identity.modified =
        static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    identity.changed =
        static_cast<int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    return identity;
}

// Reads and judges the tray file at name; with whole, every byte of it is read and hashed,
// those after the tray too.
TrayFileRead ReadTrayFileHashed(const std::string& name, std::vector<Plant>* plants,
                                WholeRead* whole) {
    TrayFileRead read;
    const int fd = OpenRegularFile(name, &read.type, &read.error, &read.size);
    if (fd < 0) return read;
    read.opened = true;
    struct stat status;
    if (whole && fstat(fd, &status) == 0) whole->identity = IdentityOfStatus(status);
    if (read.size > kMaxTrayFileBytes) {
        close(fd);
        read.check = TooLarge(read.size);
        return read;
    }
    std::optional<PieceHasher> hasher;
    if (whole) hasher.emplace(read.size >= kHashBesideBytes);
    PieceReader reader;
    reader.hasher = hasher ? &*hasher : nullptr;
    reader.file = PackFileOverDescriptor(fd);
    if (!reader.file) {
        read.opened = false;
        read.error = errno;
        return read;
    }
    WordSource in;
    in.size = static_cast<size_t>(read.size);
    in.refill = ReadPiece;
    in.context = &reader;
    read.check = ReadTrayRecords(in, plants);
    if (whole) {
        while (ReadPiece(&reader, &in.next, &in.end)) continue;
        whole->error = PackFileErrno(reader.file);
        whole->bytesRead = reader.bytesRead;
        whole->hash = hasher->Finish();
    }
    pack_fclose(reader.file);
    return read;
}

}  // namespace

bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified && a.changed == b.changed;
}

FileIdentity IdentityOf(const std::string& name) {
    struct stat status;
    if (stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return FileIdentity();
    return IdentityOfStatus(status);
}

int OpenRegularFile(const std::string& name, unsigned* type, int* error, long long* size) {
    struct stat status;
    *type = 0;
    *error = 0;
    // Looked at first, so that a FIFO or a device is never opened at all.
    if (stat(name.c_str(), &status) != 0) {
        *error = errno;
        return -1;
    }
    *type = status.st_mode & S_IFMT;
    if (!S_ISREG(status.st_mode)) return -1;
    // Non-blocking in case a FIFO took the file's place since: open then returns at once.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = fd < 0 ? errno : 0;
        *type = fd < 0 ? *type : status.st_mode & S_IFMT;
        if (fd >= 0) close(fd);
        return -1;
    }
    *size = status.st_size;
    return fd;
}

TrayFileRead ReadTrayFileAt(const std::string& name, std::vector<Plant>* plants) {
    return ReadTrayFileHashed(name, plants, nullptr);
}

TrayFileState ReadTrayFileWhole(const std::string& name, std::vector<Plant>* plants) {
    TrayFileState state;
    WholeRead whole;
    const TrayFileRead read = ReadTrayFileHashed(name, plants, &whole);
    // A file that could not be read to its end is as good as none.
    if (!read.opened || whole.error) return state;
    state.present = true;
    state.identity = whole.identity;
    // A file too large to be a tray is there but never sound, and never what was written.
    if (read.size > kMaxTrayFileBytes) {
        state.size = read.size;
        return state;
    }
    state.size = whole.bytesRead;
    state.hash = whole.hash;
    state.sound = read.check.sound;
    state.exact = plants && state.sound && read.check.length == state.size;
    if (state.exact) state.fingerprint = TrayFingerprint(*plants);
    return state;
}

TrayFileState ReadTrayFileState(const std::string& name) {
    return ReadTrayFileWhole(name, nullptr);
}

void LoadTrays(PlantTray trays[kTrayCount], TrayFileState files[kTrayCount]) {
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

// Writes a new file at name; false, with the system's reason in errno, when that fails.
static bool WriteFlushed(const std::string& name, const std::vector<unsigned char>& bytes) {
    // A new file only: whatever else took the name since it was cleared stays untouched.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    PACKFILE* file = PackFileOverDescriptor(fd);
    if (!file) return false;
    bool written = true;
    for (size_t i = 0; written && i + kWordSize <= bytes.size(); i += kWordSize)
        written = pack_fwrite(&bytes[i], kWordSize, file) == static_cast<long>(kWordSize);
    int error = PackFileErrno(file);
    if (pack_fclose(file) != 0) {
        if (!error) error = errno;
        written = false;
    }
    if (!written) {
        errno = error;
        return false;
    }
    return FlushToDisk(name);
}

static const char* Reason(int error) {
    return error ? std::strerror(error) : "the write failed";
}

// Writes tray t; on failure returns false with *reason set and the old file as it was.
static bool SaveTray(int t, PlantTray& tray, const char** reason) {
    const std::string name = TrayFileName(t);
    const std::string temporary = name + kTemporarySuffix;
    tray.plants.resize(kPlantsPerTray, Plant(Plant::Blank));
    for (Plant& plant : tray.plants)
        plant.chromosomes.resize(kChromosomeCount, Plant::Chromosome(Plant::Blank));
    // A tray file the user may not write is skipped: replacing it would change its bytes
    // and its mode. Only a regular file: anything else there is kept aside as damaged.
    if (IsRegularFile(name) && access(name.c_str(), W_OK) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    // A temporary file left by an earlier run that stopped half-way.
    unlink(temporary.c_str());
    errno = 0;
    bool saved = WriteFlushed(temporary, TrayFileBytes(tray.plants));
    std::string aside;
    if (saved && HoldsMoreThanATray(name)) saved = MoveAside(name, kDamagedSuffix, &aside);
    if (saved) saved = ReplaceFile(temporary, name);
    if (!saved) {
        *reason = Reason(errno);
        unlink(temporary.c_str());
    }
    return saved;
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
        const char* reason = nullptr;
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
        std::fprintf(stderr, kTraySaveFailed, t, name.c_str(), reason);
        std::fputc('\n', stderr);
        all = false;
    }
    return all;
}
