// Output files over POSIX calls: the checks on an existing file, the temporary file beside
// it, the flush and the rename, and the clean-up when the tool is stopped.
#include "plant_tool/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plant_tool/save_files.h"
#include "plant_tool/tool_texts.h"

namespace {

// The temporary file's name follows the target's: "out.png.tmp-Ab12Cd".
constexpr char kTemporaryPattern[] = ".tmp-XXXXXX";
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file being written, for the signal handler; a fixed buffer, since the
// handler may only make async-signal-safe calls.
char g_temporary[PATH_MAX + sizeof kTemporaryPattern];
volatile sig_atomic_t g_haveTemporary = 0;
struct sigaction g_previous[sizeof kStopSignals / sizeof kStopSignals[0]];

void RemoveTemporaryAndStop(int signal) {
    if (g_haveTemporary) unlink(g_temporary);
    // Ends the tool as the signal would have, with the status that says so.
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
    for (size_t i = 0; i < sizeof kStopSignals / sizeof kStopSignals[0]; i++)
        sigaction(kStopSignals[i], &handler, &g_previous[i]);
}

void ForgetTemporary() {
    for (size_t i = 0; i < sizeof kStopSignals / sizeof kStopSignals[0]; i++)
        sigaction(kStopSignals[i], &g_previous[i], nullptr);
    g_haveTemporary = 0;
}

// What a file that is not regular is, for the message refusing it.
std::string KindProblem(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    const char* kind = S_ISCHR(mode)    ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something other than a file";
    return std::string("it is ") + kind + ", not a regular file";
}

// The file that the output replaces: path itself, or where a symbolic link at path leads,
// so that the link stays a link.
bool Destination(const std::string& path, std::string* destination, std::string* error) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        *destination = path;
        return true;
    }
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) {
        *error = std::strerror(errno);
        return false;
    }
    *destination = resolved;
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// Gives the new file what the old one had: its mode and, where the user may give it, its
// owner; or, for a new name, the mode that creating the file would have given.
bool TakeOverAttributes(int fd, const std::string& destination) {
    struct stat status;
    if (stat(destination.c_str(), &status) != 0) {
        const mode_t mask = umask(0);
        umask(mask);
        return fchmod(fd, 0666 & ~mask) == 0;
    }
    // Only root may give a file away; for anyone else the file stays theirs.
    if (fchown(fd, status.st_uid, status.st_gid) != 0) errno = 0;
    return fchmod(fd, status.st_mode & 07777) == 0;
}

// Closes fd and removes the temporary file; returns false for the caller's failure path.
bool Abandon(int fd, const std::string& temporary) {
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    ForgetTemporary();
    return false;
}

}  // namespace

std::string OutputProblem(const std::string& path, const std::vector<std::string>& inputs,
                          const char* inputsAre) {
    std::string named = SaveFileByName(path);
    char resolved[PATH_MAX];
    if (named.empty() && realpath(path.c_str(), resolved)) named = SaveFileByName(resolved);
    struct stat target;
    if (stat(path.c_str(), &target) != 0) {
        if (!named.empty()) return named;
        // Nothing there yet: creating the file will say whether it can be made.
        if (errno == ENOENT) return "";
        return std::strerror(errno);
    }
    if (!S_ISREG(target.st_mode)) return KindProblem(target.st_mode);
    for (const std::string& input : inputs) {
        struct stat source;
        if (stat(input.c_str(), &source) == 0 && source.st_dev == target.st_dev &&
            source.st_ino == target.st_ino)
            return std::string("it is ") + inputsAre + " " + input + " itself";
    }
    if (!named.empty()) return named;
    const std::string held = SaveFileByContent(path);
    if (!held.empty()) return held;
    if (access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    return "";
}

bool CheckOutput(const std::string& path, const std::vector<std::string>& inputs,
                 const char* inputsAre, const char* subcommand) {
    const std::string problem = OutputProblem(path, inputs, inputsAre);
    if (problem.empty()) return true;
    std::fprintf(stderr, "%s %s: cannot write %s: %s\n", kToolName, subcommand, path.c_str(),
                 problem.c_str());
    return false;
}

bool WriteOutput(const std::string& path,
                 const std::function<bool(int fd, std::string* error)>& write, std::string* error) {
    std::string destination;
    if (!Destination(path, &destination, error)) return false;
    *error = OutputProblem(destination, {});
    if (!error->empty()) return false;

    std::string temporary = destination + kTemporaryPattern;
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    WatchTemporary(temporary);
    if (!TakeOverAttributes(fd, destination) || !write(fd, error)) {
        if (error->empty()) *error = std::strerror(errno);
        return Abandon(fd, temporary);
    }
    if (fsync(fd) != 0) {
        *error = std::strerror(errno);
        return Abandon(fd, temporary);
    }
    const int closed = close(fd);
    if (closed != 0) {
        *error = std::strerror(errno);
        return Abandon(-1, temporary);
    }
    // Checked again at the last moment: a device put there meanwhile is never replaced.
    *error = OutputProblem(destination, {});
    if (!error->empty()) return Abandon(-1, temporary);
    if (std::rename(temporary.c_str(), destination.c_str()) != 0) {
        *error = std::strerror(errno);
        return Abandon(-1, temporary);
    }
    ForgetTemporary();
    // The rename reaches the disk with its folder; the picture itself is already there.
    const int folder = open(DirectoryOf(destination).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}
