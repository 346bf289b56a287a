// SQLite's file formats as far as the program reads them itself, before SQLite does: the
// database header, the write-ahead log's and the rollback journal's magic numbers.
#pragma once

#include <cstddef>
#include <cstdint>

// The database header: 100 bytes, starting with this text and its NUL; the page size is
// the big-endian pair of bytes at 16 and the application id the big-endian word at 68.
constexpr size_t kSqliteHeaderSize = 100;
constexpr char kSqliteMagic[] = "SQLite format 3";
constexpr size_t kSqlitePageSizeAt = 16;
constexpr size_t kSqliteApplicationIdAt = 68;

// The write-ahead log starts with this big-endian word; its low bit says the checksums are
// big-endian, so compare it with that bit cleared.
constexpr uint32_t kWalMagic = 0x377f0682;
// A hot rollback journal starts with these eight bytes.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// Every number in SQLite's headers is big-endian.
inline uint32_t SqliteWord(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The page size a database header gives: 1 stands for 65536, which two bytes cannot hold.
inline uint32_t SqlitePageSize(const unsigned char* header) {
    const uint32_t size =
        static_cast<uint32_t>(header[kSqlitePageSizeAt]) << 8 | header[kSqlitePageSizeAt + 1];
    return size == 1 ? 65536 : size;
}

// Whether size is one SQLite writes pages of: a power of two from 512 to 65536.
inline bool IsSqlitePageSize(uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}
