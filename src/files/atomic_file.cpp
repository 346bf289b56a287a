// The atomic writer over POSIX calls: the temporary file, the full write, the flushes, the
// rename, and the clean-up when the process is stopped half-way.
#include "files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The temporary file's own name follows the target's: "out.png.tmp-Ab12Cd", six of
// mkstemp's letters and digits in place of the X's.
constexpr char kTemporaryPattern[] = ".tmp-XXXXXX";
constexpr char kTemporaryMark[] = ".tmp-";
constexpr size_t kTemporaryLetters = 6;
constexpr char kFixedTemporarySuffix[] = ".tmp";
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

// The temporary file being written, for the signal handler; a fixed buffer, since the
// handler may only make async-signal-safe calls.
char g_temporary[PATH_MAX + sizeof kTemporaryPattern];
volatile sig_atomic_t g_haveTemporary = 0;
struct sigaction g_previous[kStopSignalCount];

void RemoveTemporaryAndStop(int signal) {
    if (g_haveTemporary) unlink(g_temporary);
    // Ends the process as the signal would have, with the status that says so.
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

void WatchTemporary(const std::string& name) {
    std::snprintf(g_temporary, sizeof g_temporary, "%s", name.c_str());
    g_haveTemporary = 1;
    struct sigaction handler = {};
    handler.sa_handler = RemoveTemporaryAndStop;
    sigemptyset(&handler.sa_mask);
    for (size_t i = 0; i < kStopSignalCount; i++)
        sigaction(kStopSignals[i], &handler, &g_previous[i]);
}

void ForgetTemporary() {
    for (size_t i = 0; i < kStopSignalCount; i++)
        sigaction(kStopSignals[i], &g_previous[i], nullptr);
    g_haveTemporary = 0;
}

// A new file for the temporary one: a name of its own, or the one asked for.
int CreateTemporary(const std::string& target, const AtomicWrite& how, std::string* temporary) {
    if (how.temporary.empty()) {
        *temporary = target + kTemporaryPattern;
        return mkstemp(temporary->data());
    }
    *temporary = how.temporary;
    unlink(temporary->c_str());
    // A new file only: whatever else took the name since it was cleared stays untouched.
    return open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Gives the new file what the old one had: its mode and, where the user may give it, its
// owner; or, for a new name or without keep, the mode that creating the file would give.
bool SetAttributes(int fd, const std::string& target, bool keep) {
    struct stat status;
    if (!keep || stat(target.c_str(), &status) != 0) {
        const mode_t mask = umask(0);
        umask(mask);
        return fchmod(fd, 0666 & ~mask) == 0;
    }
    // Only root may give a file away; for anyone else the file stays theirs.
    if (fchown(fd, status.st_uid, status.st_gid) != 0) errno = 0;
    return fchmod(fd, status.st_mode & 07777) == 0;
}

// Closes fd and removes the temporary file; returns false for the caller's failure path.
bool Abandon(int fd, const std::string& temporary, std::string* error, int cause) {
    if (error->empty()) *error = std::strerror(cause);
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    ForgetTemporary();
    return false;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

int WriteAll(int fd, const void* data, size_t size) {
    const auto* next = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, next, size);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing would only be tried again for ever.
        if (n <= 0) return n < 0 ? errno : EIO;
        next += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

std::function<bool(int fd, std::string* error)> WritingBytes(const void* data, size_t size) {
    return [data, size](int fd, std::string* error) {
        const int failure = WriteAll(fd, data, size);
        if (failure) *error = std::strerror(failure);
        return failure == 0;
    };
}

bool WriteFileAtomically(const std::string& target,
                         const std::function<bool(int fd, std::string* error)>& write,
                         std::string* error, const AtomicWrite& how) {
    error->clear();
    std::string temporary;
    const int fd = CreateTemporary(target, how, &temporary);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    WatchTemporary(temporary);
    errno = 0;
    if (!SetAttributes(fd, target, how.keepAttributes)) return Abandon(fd, temporary, error, errno);
    errno = 0;
    if (!write(fd, error)) return Abandon(fd, temporary, error, errno);
    if (fsync(fd) != 0) return Abandon(fd, temporary, error, errno);
    if (close(fd) != 0) return Abandon(-1, temporary, error, errno);
    if (how.beforeRename && !how.beforeRename(error)) return Abandon(-1, temporary, error, errno);
    if (how.keptTemporary) {
        ForgetTemporary();
        *how.keptTemporary = temporary;
        return true;
    }
    if (!RenameOver(temporary, target, error)) return Abandon(-1, temporary, error, errno);
    ForgetTemporary();
    return true;
}

bool RenameOver(const std::string& temporary, const std::string& target, std::string* error) {
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    // The rename reaches the disk with its folder; the new file is already whole there, so a
    // failure here loses nothing and is not reported.
    const int folder = open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool IsTemporaryName(const std::string& name, const std::string& stem, bool fixed) {
    if (name.compare(0, stem.size(), stem) != 0) return false;
    const std::string rest = name.substr(stem.size());
    if (fixed && rest == kFixedTemporarySuffix) return true;
    const size_t mark = sizeof kTemporaryMark - 1;
    if (rest.size() != mark + kTemporaryLetters || rest.compare(0, mark, kTemporaryMark) != 0)
        return false;
    for (size_t i = mark; i < rest.size(); i++)
        if (!std::isalnum(static_cast<unsigned char>(rest[i]))) return false;
    return true;
}

std::vector<std::string> RemoveLeftTemporaries(const std::string& folder,
                                               const std::function<bool(const std::string&)>& ours,
                                               bool fixed) {
    std::vector<std::string> removed;
    DIR* listing = opendir(folder.c_str());
    if (!listing) return removed;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        // The stem is what comes before the last ".tmp", the mark of every temporary name.
        const size_t at = name.rfind(kFixedTemporarySuffix);
        if (at == std::string::npos || at == 0) continue;
        const std::string stem = name.substr(0, at);
        if (!IsTemporaryName(name, stem, fixed) || !ours(stem)) continue;
        const std::string path = folder + "/" + name;
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (unlink(path.c_str()) == 0) removed.push_back(path);
    }
    closedir(listing);
    return removed;
}
