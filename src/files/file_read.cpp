// Reading files over POSIX calls: stat before open, so that a FIFO or a device is never opened.
#include "files/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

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

FileIdentity IdentityOfOpen(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0) return FileIdentity();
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

size_t ReadUpTo(int fd, unsigned char* place, size_t size, int* error) {
    size_t got = 0;
    while (got < size && !*error) {
        const ssize_t n = read(fd, place + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) *error = errno;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

FileRead ReadFileHead(const std::string& path, std::vector<unsigned char>* bytes, int* error,
                      size_t most) {
    unsigned type = 0;
    long long size = 0;
    const int fd = OpenRegularFile(path, &type, error, &size);
    if (fd < 0) {
        if (*error == ENOENT) return FileRead::Missing;
        return *error ? FileRead::Failed : FileRead::NotRegular;
    }
    bytes->resize(std::min(static_cast<size_t>(size), most));
    const size_t got = ReadUpTo(fd, bytes->data(), bytes->size(), error);
    close(fd);
    // Cut short since it was measured: as good as unreadable.
    if (!*error && got < bytes->size()) *error = EIO;
    return *error ? FileRead::Failed : FileRead::Ok;
}
