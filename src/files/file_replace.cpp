// File tests and moves over POSIX calls: what is at a path, and moving a file aside.
#include "files/file_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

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

bool FollowLinks(const std::string& path, std::string* destination) {
    std::string at = path;
    for (int hop = 0; hop <= kMaxLinkHops; hop++) {
        struct stat info;
        if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            // Nothing there, or no link: the chain ends here.
            *destination = at;
            return true;
        }
        std::vector<char> text(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = readlink(at.c_str(), text.data(), text.size());
        if (length < 0) return false;
        if (length == 0) {
            errno = ENOENT;
            return false;
        }
        // A link rewritten longer since lstat: read it again at the next hop.
        if (static_cast<size_t>(length) == text.size()) continue;
        const std::string leads(text.data(), static_cast<size_t>(length));
        const size_t slash = at.rfind('/');
        at =
            leads[0] == '/' || slash == std::string::npos ? leads : at.substr(0, slash + 1) + leads;
    }
    errno = ELOOP;
    return false;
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
