// Damages one row of a history's step table in place, as a bad sector would: the row's cell
// says its record is shorter than its header makes it, so SQLite finds the row but cannot
// read it. The table's pages and every other row stay sound.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Asks SQLite for the page size and the table's root page, then works on the raw file itself. From
// the root it follows child pointers by row id down to a leaf, where it rewrites the two length
// bytes of the matching cell. A step that fails prints its reason and exits 1.
constexpr unsigned char kInteriorTable = 0x05;
constexpr unsigned char kLeafTable = 0x0D;
constexpr long kFileHeader = 100;

struct File {
    FILE* f;
    long pageSize;
    std::vector<unsigned char> Page(long number) {
        std::vector<unsigned char> page(static_cast<size_t>(pageSize));
        std::fseek(f, (number - 1) * pageSize, SEEK_SET);
        if (std::fread(page.data(), 1, page.size(), f) != page.size()) page.clear();
        return page;
    }
};

// Seven bits a byte, high bits first, while the top bit is set; a ninth byte gives all eight.
// Bytes 0x81 0x48 give 1 * 128 + 72 = 200, length 2.
uint64_t Varint(const unsigned char* p, int* length) {
    uint64_t v = 0;
    for (int i = 0; i < 9; i++) {
        if (i == 8) {
            *length = 9;
            return v << 8 | p[i];
        }
        v = v << 7 | (p[i] & 0x7F);
        if (!(p[i] & 0x80)) {
            *length = i + 1;
            return v;
        }
    }
    return v;
}

unsigned Two(const unsigned char* p) {
    return static_cast<unsigned>(p[0]) << 8 | p[1];
}
uint32_t Four(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | p[2] << 8 | p[3];
}

// The first column of the first row, or -1 when there is none or a call fails, which main's tests
// for a positive number catch. The statement goes first, as sqlite3_close refuses a connection
// that still has one.
long Query(const char* path, const char* sql) {
    sqlite3* db = nullptr;
    long value = -1;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            value = static_cast<long>(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

int Fail(const char* what) {
    std::fprintf(stderr, "corrupt-step-row: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: corrupt-step-row HISTORY.db STEP");
    const uint64_t id = std::strtoull(argv[2], nullptr, 10);
    File file{std::fopen(argv[1], "r+b"), Query(argv[1], "PRAGMA page_size")};
    long page = Query(argv[1], "SELECT rootpage FROM sqlite_master WHERE name = 'step'");
    if (!file.f || file.pageSize <= 0 || page <= 0) return Fail("not a history");
    // Down the table's tree to the leaf that holds the row.
    for (int level = 0; level < 20; level++) {
        std::vector<unsigned char> bytes = file.Page(page);
        if (bytes.empty()) return Fail("a page is missing");
        // Page 1 opens with the file header, so its tree header comes after that. Cell offsets
        // count from the start of the page all the same, so header is not added to them.
        const long header = page == 1 ? kFileHeader : 0;
        const unsigned char type = bytes[header];
        const unsigned cells = Two(&bytes[header + 3]);
        if (type == kInteriorTable) {
            long next = Four(&bytes[header + 8]);
            for (unsigned i = 0; i < cells; i++) {
                const unsigned at = Two(&bytes[header + 12 + 2 * i]);
                int length = 0;
                // A key is the largest row id under its left child, so the first key not below id
                // leads to the row. With keys 10 and 20, id 15 takes the second child and id 25
                // keeps the right-most one.
                if (Varint(&bytes[at + 4], &length) >= id) {
                    next = Four(&bytes[at]);
                    break;
                }
            }
            page = next;
            continue;
        }
        if (type != kLeafTable) return Fail("the step table is not where it should be");
        for (unsigned i = 0; i < cells; i++) {
            const unsigned at = Two(&bytes[header + 8 + 2 * i]);
            int payloadLength = 0, idLength = 0;
            const uint64_t payload = Varint(&bytes[at], &payloadLength);
            if (Varint(&bytes[at + payloadLength], &idLength) != id) continue;
            if (payloadLength != 2) return Fail("the row is not of the size this tool damages");
            // Half the record, still a two-byte number: the header now reaches past it.
            const uint64_t shorter = payload / 2;
            // A length of 200 becomes 100, written 0x80 0x64. The set top bit keeps the number two
            // bytes long, so the row id and record behind it stay in place.
            bytes[at] = static_cast<unsigned char>(0x80 | shorter >> 7);
            bytes[at + 1] = static_cast<unsigned char>(shorter & 0x7F);
            // C wants a seek between a read and a write on the same stream. The later fclose is
            // tested too, since buffered bytes may fail only there.
            std::fseek(file.f, (page - 1) * file.pageSize + at, SEEK_SET);
            if (std::fwrite(&bytes[at], 1, 2, file.f) != 2 || std::fclose(file.f) != 0)
                return Fail("the row could not be written");
            return 0;
        }
        return Fail("there is no such step");
    }
    return Fail("the step table's tree is too deep");
}
