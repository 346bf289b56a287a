// Reading and writing the ten tray files, without ever losing the bytes of an old one.
#include "tray_file.h"

#include <allegro.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "descriptor_packfile.h"
#include "file_replace.h"
#include "little_endian.h"
#include "tray_format.h"

std::string TrayFileName(int tray) {
    char name[32];
    std::snprintf(name, sizeof name, kTrayFileFormat, tray);
    return name;
}

namespace {

bool FetchFromFile(void* context, unsigned char word[kWordSize]) {
    return pack_fread(word, kWordSize, static_cast<PACKFILE*>(context)) ==
           static_cast<long>(kWordSize);
}

TrayFileCheck TooLarge(long long size) {
    TrayFileCheck check;
    check.problem = "the file is " + std::to_string(size) +
                    " bytes long, longer than any tray file can be (" +
                    std::to_string(kMaxTrayFileBytes) + " bytes)";
    check.offset = static_cast<long>(kMaxTrayFileBytes);
    return check;
}

}  // namespace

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
    TrayFileRead read;
    const int fd = OpenRegularFile(name, &read.type, &read.error, &read.size);
    if (fd < 0) return read;
    read.opened = true;
    if (read.size > kMaxTrayFileBytes) {
        close(fd);
        read.check = TooLarge(read.size);
        return read;
    }
    PACKFILE* file = PackFileOverDescriptor(fd);
    if (!file) {
        read.opened = false;
        read.error = errno;
        return read;
    }
    WordSource in;
    in.size = static_cast<size_t>(read.size);
    in.fetch = FetchFromFile;
    in.context = file;
    read.check = ReadTrayRecords(in, plants);
    pack_fclose(file);
    return read;
}

void LoadTrays(PlantTray trays[kTrayCount]) {
    // A file that is not a whole tray leaves the tray as it was made.
    for (int t = 0; t < kTrayCount; t++) ReadTrayFileAt(TrayFileName(t), &trays[t].plants);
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

bool SaveTrays(PlantTray trays[kTrayCount]) {
    if (!IsDirectory(kSaveDirectory)) return true;
    bool all = true;
    for (int t = 0; t < kTrayCount; t++) {
        const char* reason = nullptr;
        if (SaveTray(t, trays[t], &reason)) continue;
        std::fprintf(stderr, kTraySaveFailed, t, TrayFileName(t).c_str(), reason);
        std::fputc('\n', stderr);
        all = false;
    }
    return all;
}
