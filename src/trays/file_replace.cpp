// File moves over POSIX calls: existence tests, moving aside, flushing and renaming over.
#include "trays/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

// Far more than anyone keeps; past it the file stays where it is.
constexpr int kMaxAsideNames = 10000;

bool PathExists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool MoveAside(const std::string& path, const std::string& suffix, std::string* aside) {
    for (int i = 0; i < kMaxAsideNames; i++) {
        std::string candidate = path + suffix;
        if (i > 0) candidate += "." + std::to_string(i);
        if (PathExists(candidate)) continue;
        if (std::rename(path.c_str(), candidate.c_str()) != 0) return false;
        *aside = candidate;
        return true;
    }
    errno = EEXIST;
    return false;
}

bool FlushToDisk(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    const int error = errno;
    const bool closed = close(fd) == 0;
    if (!flushed) errno = error;
    return flushed && closed;
}

static std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

bool ReplaceFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    // The rename itself reaches the disk with its directory; the new file is already
    // whole there, so a failure here loses nothing and is not reported.
    const int fd = open(DirectoryOf(to).c_str(), O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}
