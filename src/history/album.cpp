// The album: its entries by name, and keeping, renaming and forgetting as steps of the chain.
#include "history/album.h"

#include "history/genome_store.h"
#include "history/history_schema.h"
#include "history/history_steps.h"
#include "history/sql_statement.h"

namespace {

// One side of an album step: the entry under name before or after it; genome 0 for none.
struct AlbumSide {
    std::string name;
    int64_t genome = 0;
    int64_t kept = 0;
    AlbumSource from;
};

// A store with a schema below kAlbumSince has no album: ListAlbum and FindAlbumEntry treat that as
// an empty one, while the changes refuse through Writable.
bool HasAlbum(HistoryStore& store) {
    return store.schemaVersion >= kAlbumSince;
}

// Writes NULL for an absent value, so that neither genome 0 nor tray -1 is stored as if it were a
// real one.
void BindOptional(Query& q, int index, int64_t value, bool present) {
    if (present) {
        q.Bind(index, value);
    } else {
        q.BindNull(index);
    }
}

// The entry of that name as a side; false with store.error empty when there is none.
bool ReadEntry(HistoryStore& store, const std::string& name, AlbumSide* side) {
    *side = AlbumSide();
    // Set before the lookup, so that a side without an entry still carries its name: KeepInAlbum
    // records such a side as the state before, and undo needs the name to know what to delete.
    side->name = name;
    Query q(store, "SELECT genome, kept, tray, cell FROM album WHERE name = ?");
    q.Bind(1, name);
    if (!q.Next()) return false;
    side->genome = q.Int(0);
    side->kept = q.Int(1);
    // Testing the tray alone is enough here, since PutEntry writes tray and cell together, both as
    // numbers or both as NULL.
    if (!q.IsNull(2)) side->from = {static_cast<int>(q.Int(2)), static_cast<int>(q.Int(3))};
    return true;
}

// Puts side's entry in place of whatever its name holds (removes it for no entry).
bool PutEntry(HistoryStore& store, const AlbumSide& side) {
    if (!side.genome) {
        Query q(store, "DELETE FROM album WHERE name = ?");
        q.Bind(1, side.name);
        return q.Run();
    }
    Query q(store,
            "INSERT OR REPLACE INTO album (name, genome, kept, tray, cell) VALUES (?, ?, ?, ?, ?)");
    q.Bind(1, side.name);
    q.Bind(2, side.genome);
    q.Bind(3, side.kept);
    const bool inTray = side.from.tray >= 0;
    BindOptional(q, 4, side.from.tray, inTray);
    BindOptional(q, 5, side.from.cell, inTray);
    return q.Run();
}

// Records the step that takes the album from before to after and makes that change, in a
// transaction of its own.
bool RecordAlbumStep(HistoryStore& store, StepKind kind, const AlbumSide& before,
                     const AlbumSide& after) {
    // The step, its album_step row and the change to the album belong together, so the caller must
    // have begun a transaction and commits it only when this returns true.
    const int64_t step = WriteAlbumStep(store, kind);
    if (!step) return false;
    Query q(store,
            "INSERT INTO album_step (step, before_name, before_genome, before_kept, before_tray, "
            "before_cell, after_name, after_genome, after_kept, after_tray, after_cell) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.Bind(1, step);
    int at = 2;
    // Parameter 1 is the step; each side then takes five in the order of the column list, before
    // in 2 to 6 and after in 7 to 11.
    for (const AlbumSide* side : {&before, &after}) {
        q.Bind(at, side->name);
        BindOptional(q, at + 1, side->genome, side->genome != 0);
        BindOptional(q, at + 2, side->kept, side->genome != 0);
        // A side without an entry keeps its name but has NULL in its other four columns, which
        // ReadSide turns back into genome 0.
        const bool inTray = side->genome != 0 && side->from.tray >= 0;
        BindOptional(q, at + 3, side->from.tray, inTray);
        BindOptional(q, at + 4, side->from.cell, inTray);
        at += 5;
    }
    if (!q.Run()) return false;
    // A rename takes the entry from one name to the other.
    if (before.name != after.name && !PutEntry(store, AlbumSide{before.name, 0, 0, {}}))
        return false;
    // For a keep or a forget both names are the same, so this one call does it all: a forget's
    // after side has genome 0, and PutEntry deletes the row.
    return PutEntry(store, after);
}

// The entry of that name, or false with store.error saying there is none.
bool ReadNamedEntry(HistoryStore& store, const std::string& name, AlbumSide* side) {
    if (ReadEntry(store, name, side)) return true;
    // An error already set by a failed query is kept; only a plain miss gets this message.
    if (store.error.empty()) store.error = "no entry \"" + name + "\" in the album";
    return false;
}

// Each change starts with no error left from an earlier call: a lookup that finds nothing
// tells it from a failure by store.error.
bool Writable(HistoryStore& store) {
    store.error.clear();
    if (HasAlbum(store)) return true;
    store.error = "this history has no album (schema " + std::to_string(store.schemaVersion) + ")";
    return false;
}

// Only names about to be stored are checked, the one of a keep and the new one of a rename; a name
// that is merely looked up just finds nothing.
bool CheckName(HistoryStore& store, const std::string& name) {
    if (ValidAlbumName(name)) return true;
    store.error = "\"" + name + "\" is not a name for the album";
    return false;
}

// Reads the five columns of one side starting at column, in the order RecordAlbumStep wrote them.
bool ReadSide(const Query& q, int column, AlbumSide* side) {
    side->name = q.Text(column);
    side->genome = q.IsNull(column + 1) ? 0 : q.Int(column + 1);
    side->kept = q.IsNull(column + 2) ? 0 : q.Int(column + 2);
    side->from = AlbumSource();
    if (!q.IsNull(column + 3) && !q.IsNull(column + 4))
        side->from = {static_cast<int>(q.Int(column + 3)), static_cast<int>(q.Int(column + 4))};
    // Tray and cell must be both present or both absent: tray -1 with cell 5 is refused by the
    // last comparison, tray -1 with cell -1 passes as no source.
    return ValidAlbumName(side->name) && side->genome >= 0 && side->from.tray < kTrayCount &&
           side->from.cell < kPlantsPerTray && (side->from.tray < 0) == (side->from.cell < 0);
}

// Both sides of an album step; false when its row is missing or holds values none can have.
bool ReadSides(HistoryStore& store, int64_t step, AlbumSide* before, AlbumSide* after,
               std::string* why) {
    Query q(store,
            "SELECT before_name, before_genome, before_kept, before_tray, before_cell, after_name, "
            "after_genome, after_kept, after_tray, after_cell FROM album_step WHERE step = ?");
    q.Bind(1, step);
    if (!q.Next()) {
        // When the query itself failed, *why stays as it was and store.error holds the reason;
        // ApplyAlbumStep relies on this to choose its message.
        if (!q.Failed()) *why = "its album entry is missing";
        return false;
    }
    if (!ReadSide(q, 0, before) || !ReadSide(q, 5, after)) {
        *why = "its album entry holds values no entry can have";
        return false;
    }
    return true;
}

}  // namespace

// Spelled out as ranges instead of isalnum, so the answer does not change with the locale, and the
// bytes of a multi-byte UTF-8 character are refused.
bool AlbumNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_' || c == '.';
}

bool ValidAlbumName(const std::string& name) {
    // Every allowed character is a single byte, so size() counts characters: 32 of them pass, 33
    // do not.
    if (name.empty() || name.size() > static_cast<size_t>(kAlbumNameMost)) return false;
    for (char c : name)
        if (!AlbumNameCharacter(c)) return false;
    return true;
}

bool ListAlbum(HistoryStore& store, std::vector<AlbumEntry>* entries) {
    entries->clear();
    store.error.clear();
    if (!HasAlbum(store)) return true;
    {
        // Entries kept in the same second are ordered by rowid, the later row first. The scope
        // ends this query before LoadGenome is called for the plants.
        Query q(store,
                "SELECT name, genome, kept, tray, cell FROM album ORDER BY kept DESC, rowid DESC");
        while (q.Next()) {
            AlbumEntry entry;
            entry.name = q.Text(0);
            entry.genome = q.Int(1);
            entry.kept = q.Int(2);
            if (!q.IsNull(3)) entry.from = {static_cast<int>(q.Int(3)), static_cast<int>(q.Int(4))};
            entries->push_back(std::move(entry));
        }
        // Next returns false at the end of the rows and on an error alike; without this test a
        // broken read would pass for a short album.
        if (q.Failed()) return false;
    }
    // One plant that cannot be loaded fails the whole list, and *entries is then only partly
    // filled, so it must not be used after false.
    for (AlbumEntry& entry : *entries)
        if (!LoadGenome(store, entry.genome, &entry.plant)) return false;
    return true;
}

bool FindAlbumEntry(HistoryStore& store, const std::string& name, AlbumEntry* entry) {
    store.error.clear();
    // An empty store.error here too: a history without an album has no entry of that name.
    if (!HasAlbum(store)) return false;
    AlbumSide side;
    if (!ReadEntry(store, name, &side)) return false;
    entry->name = name;
    entry->genome = side.genome;
    entry->kept = side.kept;
    entry->from = side.from;
    return LoadGenome(store, side.genome, &entry->plant);
}

bool PutAlbumEntries(HistoryStore& store, const std::vector<AlbumEntry>& entries) {
    if (!Writable(store)) return false;
    TrimGenomeCache(store);
    Transaction t(store);
    if (!t.Began()) return false;
    // Oldest first, so entries kept in the same second keep their order (the later row lists
    // first).
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // The genome id in the entry is ignored and a new one is taken from storing its plant
        // here. StoreGenome gives 0 on failure, which PutEntry would take as a request to delete,
        // hence the test before it.
        AlbumSide side{entry->name, StoreGenome(store, entry->plant), entry->kept, entry->from};
        if (!side.genome || !KeepGenomeWhole(store, side.genome, entry->plant) ||
            !PutEntry(store, side))
            return false;
    }
    return t.Commit();
}

bool KeepInAlbum(HistoryStore& store, const std::string& name, const Plant& plant,
                 AlbumSource from) {
    if (!Writable(store) || !CheckName(store, name)) return false;
    // Either number being set counts as naming a cell, so a half-given source such as tray 2, cell
    // -1 is refused below instead of passing as no tray.
    const bool inTray = from.tray >= 0 || from.cell >= 0;
    if (inTray && (from.tray >= kTrayCount || from.tray < 0 || from.cell < 0 ||
                   from.cell >= kPlantsPerTray)) {
        store.error =
            "no cell " + std::to_string(from.cell) + " of tray " + std::to_string(from.tray);
        return false;
    }
    // Other negative pairs become the plain -1, -1.
    if (!inTray) from = AlbumSource();
    TrimGenomeCache(store);
    Transaction t(store);
    if (!t.Began()) return false;
    AlbumSide before;
    // A miss is fine here: before then has genome 0, and undoing the keep removes the entry. Only
    // a miss with store.error set is a failure.
    if (!ReadEntry(store, name, &before) && !store.error.empty()) return false;
    AlbumSide after;
    after.name = name;
    after.kept = HistoryNow();
    after.from = from;
    // Kept whole, a kept plant is rebuilt from its own row alone, however long its line.
    after.genome = StoreGenome(store, plant);
    if (!after.genome || !KeepGenomeWhole(store, after.genome, plant)) return false;
    return RecordAlbumStep(store, StepKind::Keep, before, after) && t.Commit();
}

bool RenameInAlbum(HistoryStore& store, const std::string& name, const std::string& newName) {
    if (!Writable(store) || !CheckName(store, newName)) return false;
    TrimGenomeCache(store);
    Transaction t(store);
    if (!t.Began()) return false;
    AlbumSide before;
    if (!ReadNamedEntry(store, name, &before)) return false;
    AlbumSide taken;
    // Found means taken, and not found is good only without an error. Renaming an entry to its own
    // name ends here as well, because the lookup finds the entry itself.
    if (ReadEntry(store, newName, &taken) || !store.error.empty()) {
        if (store.error.empty()) store.error = "\"" + newName + "\" is taken";
        return false;
    }
    // Genome, time and source move along unchanged, so the entry keeps its time in the list.
    AlbumSide after = before;
    after.name = newName;
    return RecordAlbumStep(store, StepKind::Rename, before, after) && t.Commit();
}

bool ForgetFromAlbum(HistoryStore& store, const std::string& name) {
    if (!Writable(store)) return false;
    TrimGenomeCache(store);
    Transaction t(store);
    if (!t.Began()) return false;
    AlbumSide before;
    if (!ReadNamedEntry(store, name, &before)) return false;
    // The after side repeats the name, so RecordAlbumStep does not take the forget for a rename.
    return RecordAlbumStep(store, StepKind::Forget, before, AlbumSide{name, 0, 0, {}}) &&
           t.Commit();
}

bool ReadAlbumStep(HistoryStore& store, int64_t step, std::string* name, std::string* newName,
                   std::string* why) {
    AlbumSide before, after;
    if (!ReadSides(store, step, &before, &after, why)) return false;
    *name = before.name;
    newName->clear();
    if (after.name != before.name) *newName = after.name;
    return true;
}

bool ApplyAlbumStep(HistoryStore& store, int64_t step, bool redo) {
    AlbumSide before, after;
    std::string why;
    if (!ReadSides(store, step, &before, &after, &why)) {
        // A failed query has already set store.error; otherwise the reason found in the row is
        // reported with the step's number.
        if (store.error.empty()) store.error = "step " + std::to_string(step) + ": " + why;
        return false;
    }
    const AlbumSide& from = redo ? before : after;
    const AlbumSide& to = redo ? after : before;
    // Undoing a rename from "a" to "b" has from "b" and to "a": "b" is removed, then "a" is put
    // back. With equal names the single PutEntry replaces or deletes the entry.
    if (from.name != to.name && !PutEntry(store, AlbumSide{from.name, 0, 0, {}})) return false;
    return PutEntry(store, to);
}
