// Save folder files by name (tray files, the history, its logs, damaged copies) and by content
// (the tray format and SQLite's magic numbers).
#include "plant_tool/save_files.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/file_read.h"
#include "history/history_schema.h"
#include "history/history_store.h"
#include "history/sqlite_format.h"
#include "trays/tray_file.h"

namespace {

// SQLite's files beside a database, and what each holds for it.
const struct {
    const char* suffix;
    const char* what;
} kLogs[] = {{"-wal", "the log"}, {"-journal", "the journal"}, {"-shm", "the shared index"}};

// The index's header starts with its version, in the host's byte order, twice over.
constexpr uint32_t kIndexVersion = 3007000;
constexpr size_t kIndexHeaderCopyAt = 48;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes a damaged copy's suffix (".damaged", ".damaged.1", ...) off name.
bool StripDamaged(std::string* name) {
    size_t end = name->size();
    while (end > 0 && (*name)[end - 1] >= '0' && (*name)[end - 1] <= '9') end--;
    if (end < name->size()) {
        if (end == 0 || (*name)[end - 1] != '.') return false;
        end--;
    }
    const std::string suffix = kDamagedSuffix;
    if (end < suffix.size() || name->compare(end - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    name->resize(end - suffix.size());
    return true;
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
    std::string name = LastPart(path);
    const char* log = nullptr;
    bool damaged = false;
    // A log kept aside may be "History.db.damaged-wal" or "History.db-wal.damaged".
    for (int pass = 0; pass < 2; pass++) {
        if (StripDamaged(&name)) damaged = true;
        for (const auto& l : kLogs) {
            if (!log && EndsWith(name, l.suffix)) {
                name.resize(name.size() - std::strlen(l.suffix));
                log = l.what;
            }
        }
    }
    const char* file = nullptr;
    if (name == LastPart(kHistoryFileName)) {
        file = "a history";
    } else if (!log && TrayOfFileName(name) >= 0) {
        file = "a tray file";
    } else {
        return "";
    }
    std::string what = "it is ";
    if (log) what += std::string(log) + " of ";
    what += file;
    what += damaged ? " that plant-breeder kept aside as damaged" : " of plant-breeder";
    return what;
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
