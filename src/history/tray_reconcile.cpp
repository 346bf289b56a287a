// Start-up recovery and outside changes, and the files' states after they are written.
#include "tray_reconcile.h"

#include <unistd.h>

#include <cstdio>

#include "genome_codec.h"
#include "genome_store.h"
#include "history_steps.h"
#include "sql_statement.h"
#include "tray_file.h"
#include "tray_format.h"

namespace {

struct FileRow {
    int64_t size = -1;
    uint64_t hash = 0;
    bool current = false;
};

bool ReadFileRow(HistoryStore& store, int tray, FileRow* row) {
    Query q(store, "SELECT file_size, file_hash, file_current FROM tray WHERE tray = ?");
    q.Bind(1, static_cast<int64_t>(tray));
    if (!q.Next()) {
        if (!q.Failed()) store.error = "tray " + std::to_string(tray) + " has no row";
        return false;
    }
    row->size = q.Int(0);
    row->hash = static_cast<uint64_t>(q.Int(1));
    row->current = q.Int(2) != 0;
    return true;
}

bool WriteFileRow(HistoryStore& store, int tray, const TrayFileState& file, bool current) {
    Query q(store, "UPDATE tray SET file_size = ?, file_hash = ?, file_current = ? WHERE tray = ?");
    q.Bind(1, file.present ? file.size : -1);
    q.Bind(2, file.present ? static_cast<int64_t>(file.hash) : 0);
    q.Bind(3, static_cast<int64_t>(current));
    q.Bind(4, static_cast<int64_t>(tray));
    return q.Run();
}

bool Matches(const FileRow& row, const TrayFileState& file) {
    if (!file.present) return row.size < 0;
    return row.size == file.size && row.hash == file.hash;
}

bool Restore(HistoryStore& store, int tray, PlantTray* plants) {
    std::vector<Plant> restored(kPlantsPerTray, Plant(Plant::Blank));
    for (int k = 0; k < kPlantsPerTray; k++)
        if (!LoadGenome(store, store.trays[tray][k], &restored[k])) return false;
    plants->plants = std::move(restored);
    return true;
}

}  // namespace

// The whole file in one read: the library's reader takes four bytes a call. Only a regular
// file is read, never a FIFO or a device; one larger than any tray is not read at all.
static bool ReadWhole(const std::string& name, std::vector<unsigned char>* bytes, long long* size) {
    unsigned type;
    int error;
    const int fd = OpenRegularFile(name, &type, &error, size);
    if (fd < 0) return false;
    bytes->clear();
    if (*size > kMaxTrayFileBytes) {
        close(fd);
        return true;
    }
    unsigned char buffer[65536];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + got);
    close(fd);
    return got == 0;
}

TrayFileState ReadTrayFileState(const std::string& name) {
    TrayFileState state;
    std::vector<unsigned char> bytes;
    long long size = 0;
    if (!ReadWhole(name, &bytes, &size)) return state;
    // A file too large to be a tray is there but never sound, and never what was written.
    if (size > kMaxTrayFileBytes) {
        state.present = true;
        state.size = size;
        return state;
    }
    state.present = true;
    state.size = static_cast<int64_t>(bytes.size());
    state.hash = HashBytes(bytes.data(), bytes.size());
    state.sound = ReadTrayFile(bytes.data(), bytes.size(), nullptr).sound;
    return state;
}

bool ReconcileTrays(HistoryStore& store, PlantTray trays[kTrayCount],
                    const TrayFileState files[kTrayCount]) {
    // One commit for all ten trays: a first run records its ten first states with one flush
    // to the disk, not ten, and a kill meanwhile leaves the history as it was.
    Transaction transaction(store);
    if (!transaction.Began()) return false;
    for (int t = 0; t < kTrayCount; t++) {
        const StepKind kind = files[t].sound ? StepKind::File : StepKind::Randomise;
        if (store.trays[t].empty()) {
            if (!RecordTrayArrival(store, t, kind, trays[t].plants) ||
                !WriteFileRow(store, t, files[t], files[t].sound))
                return false;
            continue;
        }
        FileRow row;
        if (!ReadFileRow(store, t, &row)) return false;
        if (Matches(row, files[t])) {
            if (!row.current) {
                if (!Restore(store, t, &trays[t])) return false;
                continue;
            }
            // The plants read are the history's own: later lookups need not rebuild them.
            for (int k = 0; k < kPlantsPerTray; k++)
                CacheGenome(store, store.trays[t][k], trays[t].plants[k]);
            continue;
        }
        if (!RecordTrayArrival(store, t, kind, trays[t].plants) ||
            !WriteFileRow(store, t, files[t], files[t].sound))
            return false;
    }
    return transaction.Commit();
}

bool RecordTrayFiles(HistoryStore& store, const PlantTray trays[kTrayCount]) {
    Transaction transaction(store);
    if (!transaction.Began()) return false;
    for (int t = 0; t < kTrayCount; t++) {
        if (store.trays[t].empty()) continue;
        const TrayFileState file = ReadTrayFileState(TrayFileName(t));
        const std::vector<unsigned char> expected = TrayFileBytes(trays[t].plants);
        const bool current = file.present && file.size == static_cast<int64_t>(expected.size()) &&
                             file.hash == HashBytes(expected.data(), expected.size());
        if (!WriteFileRow(store, t, file, current)) return false;
    }
    return transaction.Commit();
}
