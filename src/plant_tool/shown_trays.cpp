// Reading trays from a running program's history: whether it holds the folder and keeps its
// history in the file there, and the tray rows' genomes as a tray file would hold them.
#include "plant_tool/shown_trays.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "files/atomic_file.h"
#include "files/file_replace.h"
#include "files/save_lock.h"
#include "history/genome_store.h"
#include "history/history_store.h"
#include "plant_tool/history_copy.h"
#include "plant_tool/save_files.h"
#include "plant_tool/tool_error.h"
#include "trays/tray_file.h"

namespace {

// Whether plant-breeder holds the folder: its lock is tried without waiting and, when it is
// free, let go of at once, so that a program starting then is turned away only for that
// moment.
bool ProgramHolds(const std::string& directory) {
    int lock = -1;
    const SaveLock found = TakeSaveLock(directory.c_str(), &lock);
    if (found == SaveLock::Held) close(lock);
    return found == SaveLock::InUse;
}

// SQLite's unix files: every connection to a history in its log mode holds a read lock on
// this byte of the shared index (the "DMS" byte after the eight lock bytes at 120), for as
// long as it has the history open.
constexpr off_t kIndexOpenByte = 128;

// Whether another process has the history at path open. A program that holds its folder but
// not this file keeps its history in memory (the file was damaged, or locked at start-up),
// so the file says nothing of what it shows.
bool HistoryOpenElsewhere(const std::string& path) {
    const int index = open((path + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
    if (index < 0) return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kIndexOpenByte;
    probe.l_len = 1;
    const bool held = fcntl(index, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(index);
    return held;
}

std::string FolderText(const std::string& directory) {
    return directory + (directory.back() == '/' ? "" : "/");
}

// The trays' plants as the history's tray rows hold them; false with *reason set when the
// history cannot tell them.
bool ReadFromHistory(const std::string& directory, const std::vector<int>& trays,
                     std::vector<TrayInput>* inputs, std::string* reason) {
    const std::string path = HistoryPath(directory);
    if (!PathExists(path)) {
        *reason = "it keeps no history there";
        return false;
    }
    if (!HistoryOpenElsewhere(path)) {
        *reason = "it keeps its history in memory for this run";
        return false;
    }
    HistoryCopy copy;
    HistoryStore store;
    if (!OpenHistoryToRead(path, &store, &copy)) {
        *reason = path + " cannot be read: " + store.error;
        return false;
    }
    for (int t : trays) {
        TrayInput input;
        if (store.trays[t].size() != kPlantsPerTray) {
            *reason = "its history holds no tray " + std::to_string(t);
            CloseHistoryStore(&store);
            return false;
        }
        input.plants.assign(kPlantsPerTray, Plant(Plant::Blank));
        for (int k = 0; k < kPlantsPerTray; k++) {
            if (!LoadGenome(store, store.trays[t][k], &input.plants[k])) {
                *reason = path + " cannot be read: " + store.error;
                CloseHistoryStore(&store);
                return false;
            }
        }
        // As the file the program writes at its end will be.
        input.opened = true;
        input.check.sound = true;
        input.size = TrayFileBytes(input.plants).size();
        input.check.length = static_cast<long>(input.size);
        inputs->push_back(std::move(input));
    }
    CloseHistoryStore(&store);
    return true;
}

void SayRefused(const char* command, const std::string& directory, const std::string& what,
                const std::string& reason) {
    SayOnStderr(command,
                "%s is in use by plant-breeder, and %s cannot be told as it shows it: %s; quit it "
                "first",
                FolderText(directory).c_str(), what.c_str(), reason.c_str());
}

}  // namespace

bool ReadShownTray(const char* command, const std::string& path, TrayInput* input) {
    const int tray = TrayOfFileName(path);
    const std::string directory = DirectoryOf(path);
    if (tray < 0 || !ProgramHolds(directory)) {
        *input = ReadTrayInput(path);
        return true;
    }
    std::vector<TrayInput> inputs;
    std::string reason;
    const std::string what = "tray " + std::to_string(tray);
    if (!ReadFromHistory(directory, {tray}, &inputs, &reason)) {
        SayRefused(command, directory, what, reason);
        return false;
    }
    *input = std::move(inputs[0]);
    SayOnStderr(
        command,
        "%s is in use by plant-breeder: %s is read from its history, as the screen shows it",
        FolderText(directory).c_str(), what.c_str());
    return true;
}

bool ReadShownWholeTray(const char* command, const std::string& path, TrayInput* input,
                        DamageSaid said) {
    return ReadShownTray(command, path, input) && HoldsWholeTray(command, path, *input, said);
}

bool ReadShownTrays(const char* command, const std::string& directory,
                    std::vector<TrayInput>* inputs) {
    inputs->clear();
    if (!ProgramHolds(directory)) {
        for (int t = 0; t < kTrayCount; t++)
            inputs->push_back(ReadTrayInput(TrayPath(directory, t)));
        return true;
    }
    std::vector<int> trays;
    for (int t = 0; t < kTrayCount; t++) trays.push_back(t);
    std::string reason;
    if (!ReadFromHistory(directory, trays, inputs, &reason)) {
        SayRefused(command, directory, "its trays", reason);
        return false;
    }
    SayOnStderr(command,
                "%s is in use by plant-breeder: the trays are read from its history, as the screen "
                "shows them",
                FolderText(directory).c_str());
    return true;
}
