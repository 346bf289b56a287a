// Reading a file without ever waiting on it: a regular file opened, its identity, its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where a file is and when it last changed: another file put there, or any write to it,
// gives another identity.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modified = 0;
    int64_t changed = 0;
};
bool operator==(const FileIdentity& a, const FileIdentity& b);

// The identity of the regular file at name (or of the one a link there leads to); size -1
// when there is none, so that .size is also the file's length.
FileIdentity IdentityOf(const std::string& name);
// The identity of the file open at fd; size -1 when fstat fails.
FileIdentity IdentityOfOpen(int fd);

// Opens name for reading only when it is a regular file, without ever waiting on a FIFO:
// the descriptor, with *size its length; -1 otherwise, with *error the system's error
// (ENOENT: nothing there) or *type what is there instead (a folder, a FIFO, a device).
int OpenRegularFile(const std::string& name, unsigned* type, int* error, long long* size);

// Fills place with up to size bytes from fd, fewer only at the file's end or after a read
// that failed (*error then holds its error; a read is tried again after EINTR): the bytes had.
size_t ReadUpTo(int fd, unsigned char* place, size_t size, int* error);

// What reading a file's first bytes found.
enum class FileRead { Ok, Missing, Failed, NotRegular };

// The first most bytes of the regular file at path (the whole file with the default), or
// all of it when it is shorter, opened as OpenRegularFile opens it. Ok with *bytes read;
// Missing when nothing is there; NotRegular for anything but a regular file; Failed, with
// *error the system's reason, when it could not be opened or read (a file that ends before
// its length said gives EIO).
FileRead ReadFileHead(const std::string& path, std::vector<unsigned char>* bytes, int* error,
                      size_t most = SIZE_MAX);
