// File tests and moves over POSIX calls: what is at a path, and moving a file aside.
#include "trays/file_replace.h"

#include <sys/stat.h>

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
