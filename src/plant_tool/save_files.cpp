// Save folder files by name (tray files and their temporaries, the history, its logs, copies
// kept aside) and by content (the tray format and SQLite's magic numbers).
#include "plant_tool/save_files.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/atomic_file.h"
#include "files/file_read.h"
#include "history/history_schema.h"
#include "history/history_store.h"
#include "history/sqlite_format.h"
#include "trays/tray_file.h"

namespace {

// The index's header starts with its version, in the host's byte order, twice over.
constexpr uint32_t kIndexVersion = 3007000;
// Both copies are compared, so at least 52 bytes must have been read to recognise an index.
constexpr size_t kIndexHeaderCopyAt = 48;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A path without a slash comes back whole; one ending in a slash gives an empty name.
std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the suffix of a file kept aside (suffix, then suffix + ".1", ...: MoveAside) off name.
bool StripAside(std::string* name, const std::string& suffix) {
    size_t end = name->size();
    while (end > 0 && (*name)[end - 1] >= '0' && (*name)[end - 1] <= '9') end--;
    if (end < name->size()) {
        if (end == 0 || (*name)[end - 1] != '.') return false;
        end--;
    }
    if (end < suffix.size() || name->compare(end - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    name->resize(end - suffix.size());
    return true;
}

// The history and the files beside it, as the history names them: "History.db-wal", a
// damaged history kept aside with its logs ("History.db.damaged.2-wal", or
// "History.db-wal.damaged" when the log could not follow it), a log of another file kept
// aside alone ("History.db-wal.foreign.1", its index with it).
std::string HistoryFileByName(std::string name) {
    const bool foreign = StripAside(&name, kForeignLogSuffix);
    bool damaged = !foreign && StripAside(&name, kHistoryDamagedSuffix);
    const HistoryCompanion* companion = nullptr;
    for (const HistoryCompanion& c : kHistoryCompanions) {
        if (EndsWith(name, c.suffix)) {
            name.resize(name.size() - std::strlen(c.suffix));
            companion = &c;
            break;
        }
    }
    if (companion && !foreign && !damaged) damaged = StripAside(&name, kHistoryDamagedSuffix);
    if (name != LastPart(kHistoryFileName) || (foreign && !companion)) return "";
    std::string what = "it is ";
    if (companion) what += std::string(companion->holds) + " of ";
    if (foreign) return what + "another file, kept aside by plant-breeder";
    return what + (damaged ? "a history that plant-breeder kept aside as damaged"
                           : "a history of plant-breeder");
}

// A tray file, a copy kept aside as damaged ("Tray4.plt.damaged.1") and the temporary file a
// tray is written into before it takes the tray file's name ("Tray4.plt.tmp", "Tray4.plt.tmp-
// and six letters or digits).
std::string TrayFileByName(const std::string& name) {
    std::string rest = name;
    const bool damaged = StripAside(&rest, kDamagedSuffix);
    if (TrayOfFileName(rest) >= 0)
        return damaged ? "it is a tray file that plant-breeder kept aside as damaged"
                       : "it is a tray file of plant-breeder";
    for (int t = 0; t < kTrayCount; t++)
        if (IsTemporaryName(name, LastPart(TrayFileName(t)), true))
            return "it is the temporary file of a tray file of plant-breeder";
    return "";
}

}  // namespace

int TrayOfFileName(const std::string& path) {
    for (int t = 0; t < kTrayCount; t++)
        if (LastPart(path) == LastPart(TrayFileName(t))) return t;
    return -1;
}

std::string HistoryPath(const std::string& directory) {
    return directory + "/" + LastPart(kHistoryFileName);
}

std::string TrayPath(const std::string& directory, int tray) {
    const bool endsInSlash = !directory.empty() && directory.back() == '/';
    return directory + (endsInSlash ? "" : "/") + LastPart(TrayFileName(tray));
}

std::string SaveFileByName(const std::string& path) {
    const std::string name = LastPart(path);
    const std::string history = HistoryFileByName(name);
    return history.empty() ? TrayFileByName(name) : history;
}

std::string SaveFileByContent(const std::string& path) {
    std::vector<unsigned char> bytes;
    int error = 0;
    if (ReadFileHead(path, &bytes, &error, kSqliteHeaderSize) != FileRead::Ok) return "";
    const size_t got = bytes.size();
    bytes.resize(kSqliteHeaderSize);
    const unsigned char* head = bytes.data();
    if (got >= kSqliteApplicationIdAt + 4 &&
        std::memcmp(head, kSqliteMagic, sizeof kSqliteMagic) == 0)
        return SqliteWord(head + kSqliteApplicationIdAt) ==
                       static_cast<uint32_t>(kHistoryApplicationId)
                   ? "it holds a history of plant-breeder"
                   : "it is an SQLite database";
    if (got >= 4 && (SqliteWord(head) | 1) == (kWalMagic | 1))
        return "it is the log of an SQLite database";
    if (got >= sizeof kJournalMagic && std::memcmp(head, kJournalMagic, sizeof kJournalMagic) == 0)
        return "it is the journal of an SQLite database";
    uint32_t version = 0, copy = 0;
    std::memcpy(&version, head, sizeof version);
    std::memcpy(&copy, head + kIndexHeaderCopyAt, sizeof copy);
    if (got >= kIndexHeaderCopyAt + 4 && version == kIndexVersion && copy == kIndexVersion)
        return "it is the shared index of an SQLite database";
    const TrayFileRead tray = ReadTrayFileAt(path, nullptr);
    if (tray.opened && tray.check.sound) return "it holds a tray of plant-breeder";
    return "";
}
