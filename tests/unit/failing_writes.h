// A file system under SQLite whose writes fail while a test says so, as they do on a full
// disk (SQLITE_FULL) or over a bad sector (SQLITE_IOERR_WRITE): every database, log and
// journal opened while it is installed goes through it, and everything else is the real one.
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace failing_writes {

inline sqlite3_vfs* g_real = nullptr;
inline sqlite3_vfs g_vfs;
inline sqlite3_io_methods g_methods;
// The code each write and truncation returns; SQLITE_OK while writes go through.
inline std::atomic<int> g_failWith{SQLITE_OK};

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

inline sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

inline int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}

inline int Write(sqlite3_file* file, const void* data, int n, sqlite3_int64 at) {
    if (g_failWith != SQLITE_OK) return g_failWith;
    return Real(file)->pMethods->xWrite(Real(file), data, n, at);
}

inline int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (g_failWith != SQLITE_OK) return g_failWith;
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

inline int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* shim = reinterpret_cast<File*>(file);
    shim->base.pMethods = nullptr;
    shim->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
    if (!shim->real) return SQLITE_NOMEM;
    shim->real->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    if (rc != SQLITE_OK || !shim->real->pMethods) {
        if (shim->real->pMethods) shim->real->pMethods->xClose(shim->real);
        sqlite3_free(shim->real);
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    // Every other method is the real file's, called on the real file.
    const sqlite3_io_methods& m = *shim->real->pMethods;
    g_methods = sqlite3_io_methods{};
    g_methods.iVersion = m.iVersion;
    g_methods.xClose = Close;
    g_methods.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), d, n, at);
    };
    g_methods.xWrite = Write;
    g_methods.xTruncate = Truncate;
    g_methods.xSync = [](sqlite3_file* f, int how) {
        return Real(f)->pMethods->xSync(Real(f), how);
    };
    g_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    g_methods.xLock = [](sqlite3_file* f, int lock) {
        return Real(f)->pMethods->xLock(Real(f), lock);
    };
    g_methods.xUnlock = [](sqlite3_file* f, int lock) {
        return Real(f)->pMethods->xUnlock(Real(f), lock);
    };
    g_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    g_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    g_methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    g_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    if (m.iVersion >= 2) {
        g_methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                               void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        g_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int how) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, how);
        };
        g_methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        g_methods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return Real(f)->pMethods->xShmUnmap(Real(f), remove);
        };
    }
    // No memory-mapped reads: every page comes through xRead, beside the writes.
    if (g_methods.iVersion > 2) g_methods.iVersion = 2;
    shim->base.pMethods = &g_methods;
    return SQLITE_OK;
}

// Installed as SQLite's default file system for its lifetime; connections opened meanwhile
// must be closed before it goes.
struct Installed {
    Installed() {
        g_failWith = SQLITE_OK;
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs = *g_real;
        g_vfs.zName = "failing-writes";
        g_vfs.szOsFile = sizeof(File);
        g_vfs.xOpen = Open;
        g_vfs.pNext = nullptr;
        sqlite3_vfs_register(&g_vfs, 1);
    }
    ~Installed() {
        g_failWith = SQLITE_OK;
        sqlite3_vfs_register(g_real, 1);
        sqlite3_vfs_unregister(&g_vfs);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

}  // namespace failing_writes
