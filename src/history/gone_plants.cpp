// Gone plants: the steps read newest first, each plant that left a cell and is held nowhere now.
#include "history/gone_plants.h"

#include <unordered_set>

#include "history/album.h"
#include "history/genome_codec.h"
#include "history/genome_store.h"
#include "history/history_schema.h"
#include "history/sql_statement.h"

namespace {

// The genomes the trays and the album hold now.
bool HeldNow(HistoryStore& store, std::unordered_set<int64_t>* held) {
    for (const std::vector<int64_t>& tray : store.trays) held->insert(tray.begin(), tray.end());
    if (store.schemaVersion < kAlbumSince) return true;
    Query q(store, "SELECT genome FROM album");
    while (q.Next()) held->insert(q.Int(0));
    return !q.Failed();
}

}  // namespace

bool ListGoneGenomes(HistoryStore& store, std::vector<GonePlace>* gone) {
    gone->clear();
    store.error.clear();
    std::unordered_set<int64_t> seen;
    if (!HeldNow(store, &seen)) return false;
    // A plant leaves a cell when a done step overwrites it (it is in the step's before) or
    // when the step that put it there is undone (in its after). Read newest first, the first
    // such step met for a plant is the last it left by.
    Query q(store,
            "SELECT id, time, kind, tray, cells, before, after, state FROM step "
            "WHERE tray >= 0 ORDER BY id DESC");
    std::vector<int64_t> ids;
    while (q.Next()) {
        const bool done = q.Int(7) == static_cast<int64_t>(StepState::Done);
        const int column = done ? 5 : 6;
        if (q.IsNull(column)) continue;
        const std::vector<unsigned char> cells = q.Blob(4);
        const StepKind how = StepKindFromName(q.Text(2));
        const int tray = static_cast<int>(q.Int(3));
        const std::vector<unsigned char> blob = q.Blob(column);
        // A row whose plants do not fit its cells tells nothing of them.
        if (!UnpackIds(blob.data(), blob.size(), &ids) || ids.size() != cells.size()) continue;
        for (size_t k = 0; k < ids.size(); k++) {
            if (ids[k] <= 0 || cells[k] >= kPlantsPerTray || !seen.insert(ids[k]).second) continue;
            gone->push_back({ids[k], q.Int(0), q.Int(1), how, tray, cells[k], !done});
        }
    }
    return !q.Failed();
}

bool FindGonePlant(HistoryStore& store, int64_t genome, GonePlant* plant) {
    std::vector<GonePlace> places;
    if (!ListGoneGenomes(store, &places)) return false;
    for (const GonePlace& place : places)
        if (place.genome == genome) {
            plant->place = place;
            return LoadGenome(store, genome, &plant->plant);
        }
    return false;
}
