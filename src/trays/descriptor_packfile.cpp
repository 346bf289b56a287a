// A PACKFILE vtable over read(2) and write(2), with one buffer for either direction.
#include "trays/descriptor_packfile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// The error is sticky: once set, Refill and Flush do no more input or output, and the first
// failure is the one Close reports.
struct DescriptorFile {
    int fd = -1;
    int error = 0;
    bool ended = false;
    // A file is either read or written; this one has been written to.
    bool writing = false;
    // Reading: bytes start to end of buffer are still to be handed out. Writing: bytes 0
    // to end are still to be written.
    size_t start = 0;
    size_t end = 0;
    unsigned char buffer[kBufferSize];
};

DescriptorFile* File(void* userdata) {
    return static_cast<DescriptorFile*>(userdata);
}

// Overwrites the buffer, so it may be called only when start has reached end. End of file and
// failure both give false; ended and error tell them apart. On false, start and end keep their
// values, which UngetC relies on.
bool Refill(DescriptorFile* f) {
    if (f->ended || f->error) return false;
    for (;;) {
        const ssize_t n = read(f->fd, f->buffer, kBufferSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) f->error = errno;
        if (n == 0) f->ended = true;
        if (n <= 0) return false;
        f->start = 0;
        f->end = static_cast<size_t>(n);
        return true;
    }
}

bool Flush(DescriptorFile* f) {
    size_t done = 0;
    while (!f->error && done < f->end) {
        const ssize_t n = write(f->fd, f->buffer + done, f->end - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as an I/O error, since retrying it could loop for
        // ever.
        if (n <= 0) f->error = n < 0 ? errno : EIO;
        if (n > 0) done += static_cast<size_t>(n);
    }
    // The buffer is emptied even after a failure; the unwritten bytes are dropped, and error
    // records the loss.
    f->end = 0;
    return !f->error;
}

long Read(void* p, long n, void* userdata) {
    DescriptorFile* f = File(userdata);
    auto* out = static_cast<unsigned char*>(p);
    long got = 0;
    // Buffered bytes go out first, then the buffer is refilled as often as needed: if each read
    // fills it, a request for 100000 bytes copies 65536 and then 34464.
    while (got < n && (f->start < f->end || Refill(f))) {
        const size_t take = std::min(static_cast<size_t>(n - got), f->end - f->start);
        std::memcpy(out + got, f->buffer + f->start, take);
        f->start += take;
        got += static_cast<long>(take);
    }
    // A short count at a plain end of file leaves errno alone.
    if (got < n && f->error) errno = f->error;
    return got;
}

// The count returned is of bytes accepted into the buffer, not written to the descriptor. The last
// of them leave only in Close, so a full disk may first show there.
long Write(const void* p, long n, void* userdata) {
    DescriptorFile* f = File(userdata);
    const auto* in = static_cast<const unsigned char*>(p);
    long put = 0;
    f->writing = true;
    while (put < n && !f->error) {
        if (f->end == kBufferSize && !Flush(f)) break;
        const size_t take = std::min(static_cast<size_t>(n - put), kBufferSize - f->end);
        std::memcpy(f->buffer + f->end, in + put, take);
        f->end += take;
        put += static_cast<long>(take);
    }
    if (f->error) errno = f->error;
    return put;
}

int GetC(void* userdata) {
    unsigned char c;
    return Read(&c, 1, userdata) == 1 ? c : EOF;
}

int UngetC(int c, void* userdata) {
    DescriptorFile* f = File(userdata);
    // After a successful read start is at least 1, so one byte can always be put back; a second
    // may fail if the first was at the buffer's beginning.
    if (f->start == 0) return EOF;
    f->buffer[--f->start] = static_cast<unsigned char>(c);
    return c;
}

int PutC(int c, void* userdata) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return Write(&byte, 1, userdata) == 1 ? c : EOF;
}

// Forward only, as the library's own files.
int Seek(void* userdata, int offset) {
    unsigned char skipped[256];
    while (offset > 0) {
        const long step = std::min(offset, static_cast<int>(sizeof skipped));
        // Skipping is reading into a scratch array: an offset of 600 takes steps of 256, 256 and
        // 88. Reaching the end early fails.
        if (Read(skipped, step, userdata) != step) return -1;
        offset -= static_cast<int>(step);
    }
    return offset < 0 ? -1 : 0;
}

int AtEnd(void* userdata) {
    DescriptorFile* f = File(userdata);
    // Becomes true only after a read has met the end; taking the last byte exactly does not set
    // ended.
    return f->start == f->end && (f->ended || f->error);
}

int Failed(void* userdata) {
    return File(userdata)->error != 0;
}

int Close(void* userdata) {
    DescriptorFile* f = File(userdata);
    // Buffered output must go out before the descriptor is closed, and the error is copied out
    // before f is deleted.
    if (f->writing) Flush(f);
    if (close(f->fd) != 0 && !f->error) f->error = errno;
    const int error = f->error;
    delete f;
    if (error) errno = error;
    return error ? -1 : 0;
}

const PACKFILE_VTABLE kDescriptorVtable = {Close, GetC, UngetC, Read,  PutC,
                                           Write, Seek, AtEnd,  Failed};

}  // namespace

// Takes over fd whatever happens: it is closed on failure too, so the caller must not close it
// again. The saved errno survives the clean-up calls.
PACKFILE* PackFileOverDescriptor(int fd) {
    DescriptorFile* f = new (std::nothrow) DescriptorFile;
    if (!f) {
        close(fd);
        errno = ENOMEM;
        return nullptr;
    }
    f->fd = fd;
    PACKFILE* file = pack_fopen_vtable(&kDescriptorVtable, f);
    if (!file) {
        const int error = errno;
        close(fd);
        delete f;
        errno = error;
    }
    return file;
}

// Valid only for a file made by PackFileOverDescriptor, as the cast is unchecked, and only before
// it is closed, since Close deletes the state.
int PackFileErrno(PACKFILE* file) {
    return File(file->userdata)->error;
}
