// Reading and writing the ten tray files, without ever losing the bytes of an old one.
#include "tray_file.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_replace.h"
#include "little_endian.h"
#include "tray_format.h"

std::string TrayFileName(int tray) {
    char name[32];
    std::snprintf(name, sizeof name, kTrayFileFormat, tray);
    return name;
}

bool ReadFileBytes(const std::string& name, std::vector<unsigned char>* bytes) {
    PACKFILE* file = pack_fopen(name.c_str(), "r");
    if (!file) return false;
    bytes->clear();
    unsigned char word[kWordSize];
    for (;;) {
        const long got = pack_fread(word, kWordSize, file);
        if (got > 0) bytes->insert(bytes->end(), word, word + got);
        if (got < static_cast<long>(kWordSize)) break;
    }
    pack_fclose(file);
    return true;
}

void LoadTrays(PlantTray trays[kTrayCount]) {
    for (int t = 0; t < kTrayCount; t++) {
        std::vector<unsigned char> bytes;
        if (!ReadFileBytes(TrayFileName(t), &bytes)) continue;
        // A file that is not a whole tray leaves the tray as it was made.
        ReadTrayFile(bytes.data(), bytes.size(), &trays[t].plants);
    }
}

// Whether the file now at name holds anything that writing the tray would lose.
static bool HoldsMoreThanATray(const std::string& name) {
    if (!PathExists(name)) return false;
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(name, &bytes)) return true;
    const TrayFileCheck check = ReadTrayFile(bytes.data(), bytes.size(), nullptr);
    return !check.sound || static_cast<size_t>(check.length) != bytes.size();
}

static bool WriteFlushed(const std::string& name, const std::vector<unsigned char>& bytes) {
    PACKFILE* file = pack_fopen(name.c_str(), "w");
    if (!file) return false;
    bool written = true;
    for (size_t i = 0; written && i + kWordSize <= bytes.size(); i += kWordSize)
        written = pack_fwrite(&bytes[i], kWordSize, file) == static_cast<long>(kWordSize);
    if (written && pack_ferror(file)) written = false;
    if (pack_fclose(file) != 0) written = false;
    if (!written) {
        // The library reports every failed write as EFAULT, which would only mislead.
        errno = 0;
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
    tray.plants.resize(kPlantsPerTray);
    for (Plant& plant : tray.plants) plant.chromosomes.resize(kChromosomeCount);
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

void SaveTrays(PlantTray trays[kTrayCount]) {
    if (!IsDirectory(kSaveDirectory)) return;
    for (int t = 0; t < kTrayCount; t++) {
        const char* reason = nullptr;
        if (SaveTray(t, trays[t], &reason)) continue;
        std::fprintf(stderr, kTraySaveFailed, t, TrayFileName(t).c_str(), reason);
        std::fputc('\n', stderr);
    }
}
