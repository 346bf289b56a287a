// Copying a history into a private temporary folder, regular files only, and removing it.
#include "plant_tool/history_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/atomic_file.h"
#include "files/file_read.h"
#include "files/file_replace.h"
#include "history/history_read_mode.h"
#include "history/history_store.h"
#include "trays/tray_file.h"

namespace {

// Lets a history be read without touching its own folder: one that must not be opened in place is
// copied, with the files beside it, into a fresh folder and opened there. OpenHistoryToRead makes
// the choice, CopyHistory fills the folder through CopyFile, and the destructor of HistoryCopy
// removes it. The caller owns the HistoryCopy, so the folder lasts as long as that object does.
constexpr char kFolderPattern[] = "/plant-tool-history-XXXXXX";
constexpr char kCopyName[] = "/History.db";
// The files that go with a history; SQLite finds them beside the copy by these suffixes.
constexpr const char* kCompanions[] = {"", "-wal", "-journal"};

bool CopyFile(const std::string& from, const std::string& to, std::string* error) {
    unsigned type = 0;
    int openError = 0;
    long long size = 0;
    const int in = OpenRegularFile(from, &type, &openError, &size);
    if (in < 0) {
        // Nothing there is nothing to copy.
        if (openError == ENOENT) return true;
        *error = from + ": " + (openError ? std::strerror(openError) : "not a regular file");
        return false;
    }
    // O_EXCL refuses a name that already exists, and mode 0600 keeps the copy readable by its
    // owner alone.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool copied = out >= 0;
    unsigned char buffer[1 << 16];
    int readError = 0;
    for (size_t got; copied && (got = ReadUpTo(in, buffer, sizeof buffer, &readError)) != 0;) {
        // WriteAll hands back an error number, which goes into errno for the message after the
        // loop.
        const int failure = WriteAll(out, buffer, got);
        if (failure) errno = failure;
        copied = failure == 0;
    }
    // A read that failed ends the loop as the file's end would.
    if (copied && readError) {
        errno = readError;
        copied = false;
    }
    // This comes before the closes, which may change errno.
    if (!copied) *error = to + ": " + std::strerror(errno);
    close(in);
    // Closing can report a write that failed late; an earlier error keeps its own message.
    if (out >= 0 && close(out) != 0 && copied) {
        *error = to + ": " + std::strerror(errno);
        copied = false;
    }
    return copied;
}

}  // namespace

HistoryCopy::~HistoryCopy() {
    // No folder was made, as when the history was opened in place.
    if (folder.empty()) return;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") unlink((folder + "/" + name).c_str());
        }
        closedir(dir);
    }
    // rmdir takes only an empty folder, so the files go first.
    rmdir(folder.c_str());
}

bool CopyHistory(const std::string& path, HistoryCopy* copy, std::string* error) {
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + kFolderPattern;
    // mkdtemp writes the chosen name over the X's in place, so folder then holds the real path.
    if (!mkdtemp(folder.data())) {
        *error = folder + ": " + std::strerror(errno);
        return false;
    }
    // Recorded before any copying, so that after a failure half-way the destructor still finds the
    // folder.
    copy->folder = folder;
    copy->path = folder + kCopyName;
    for (const char* suffix : kCompanions) {
        if (!CopyFile(path + suffix, copy->path + suffix, error)) return false;
    }
    return true;
}

bool OpenHistoryToRead(const std::string& path, HistoryStore* store, HistoryCopy* copy) {
    if (!PathExists(path) || ChooseHistoryReadMode(path) != HistoryReadMode::PrivateCopy)
        return OpenHistoryReadOnly(path, store);
    std::string error;
    const bool opened =
        CopyHistory(path, copy, &error) && OpenHistoryReadOnly(copy->path, store, true);
    // Set only when the copying failed; otherwise the message from opening stands.
    if (!error.empty()) store->error = "it could not be copied to be read: " + error;
    return opened;
}
