// Finding, storing and rebuilding genomes; rebuilt plants are kept in memory for the run.
#include "history/genome_store.h"

#include <unordered_map>

#include "history/genome_codec.h"
#include "history/sql_statement.h"
#include "plants/mutation.h"

namespace {

// Plants kept in memory (about 5 KB each).
constexpr size_t kMaxCachedGenomes = 4096;
// A plant with more child entries than this is not copied into memory on the side.
constexpr size_t kMaxCopiedChildren = 4096;

// One genome's stored form, filled by ReadRow or built for Insert. Either whole is set and
// chromosomes holds the plant, or the parents, origins and fresh describe how to rebuild it. A
// bred plant since kept whole has chromosomes and parents both.
struct GenomeRow {
    // The chromosomes are stored whole: a plant of unknown origin, or (in the table whole)
    // a bred one that has been a parent.
    bool whole = false;
    std::vector<unsigned char> chromosomes;
    // The hash of the plant's encoded chromosomes, stored with it: what the row gives back is
    // checked against it, so a flipped bit is found rather than read as another plant.
    uint64_t hash = 0;
    // Zero when the row names no parents, which LoadGenomeOrigin reads as unknown origin.
    int64_t parent1 = 0;
    int64_t parent2 = 0;
    std::vector<unsigned char> origins;
    // The encoded chromosomes that came from neither parent, in chromosome order. ReadRow leaves
    // this empty when the plant is whole, as nothing is rebuilt then.
    std::vector<unsigned char> fresh;
};

bool ReadRow(HistoryStore& store, int64_t id, GenomeRow* row) {
    Query q(store,
            "SELECT coalesce(g.chromosomes, w.chromosomes), g.parent1, g.parent2, g.origins, "
            "g.fresh, g.hash FROM genome g LEFT JOIN whole w ON w.genome = g.id WHERE g.id = ?");
    q.Bind(1, id);
    if (!q.Next()) {
        // A failed query has its own error in the store, which must not be overwritten; only a
        // query that ran and found no row means a missing genome.
        if (!q.Failed()) {
            store.error = "genome " + std::to_string(id) + " is missing";
            store.errorCode = SQLITE_CORRUPT;
        }
        return false;
    }
    // The coalesce gives null only when neither table holds the chromosomes, so this one test
    // covers both ways of being whole.
    row->whole = !q.IsNull(0);
    if (row->whole) row->chromosomes = q.Blob(0);
    if (!q.IsNull(1)) {
        row->parent1 = q.Int(1);
        row->parent2 = q.Int(2);
        row->origins = q.Blob(3);
        if (!row->whole) row->fresh = q.Blob(4);
    }
    // SQLite integers are signed, so the hash is stored as int64_t and cast back here with its
    // bits intact: a hash of all ones is stored as -1.
    row->hash = static_cast<uint64_t>(q.Int(5));
    return true;
}

// A row that cannot be what was stored is damage to the file, as a malformed page is.
bool Damaged(HistoryStore& store, int64_t id, const char* what) {
    // The result is always false, so a caller that returns bool can record the damage and fail in
    // one statement.
    store.error = "genome " + std::to_string(id) + ": " + what;
    store.errorCode = SQLITE_CORRUPT;
    return false;
}

constexpr char kHashMismatch[] = "its chromosomes do not match their hash";

// A child from its parents: each chromosome from the parent its origin names, the fresh
// ones in order from fresh.
bool Combine(const Plant& parent1, const Plant& parent2, const ChildOrigins& origins,
             const std::vector<Plant::Chromosome>& fresh, Plant* child) {
    // The loop below indexes both parents up to kChromosomeCount, so a parent of another size must
    // be refused first.
    if (parent1.chromosomes.size() != kChromosomeCount ||
        parent2.chromosomes.size() != kChromosomeCount)
        return false;
    child->chromosomes.assign(kChromosomeCount, Plant::Chromosome(Plant::Blank));
    size_t next = 0;
    for (int i = 0; i < kChromosomeCount; i++) {
        switch (origins[i]) {
            case ChromosomeOrigin::Parent1: child->chromosomes[i] = parent1.chromosomes[i]; break;
            case ChromosomeOrigin::Parent2: child->chromosomes[i] = parent2.chromosomes[i]; break;
            case ChromosomeOrigin::Fresh:
            case ChromosomeOrigin::Mutated:
                // Too few fresh chromosomes fail here and too many fail at the final return: with
                // three Fresh or Mutated origins, fresh must hold exactly three.
                if (next >= fresh.size()) return false;
                child->chromosomes[i] = fresh[next++];
                break;
        }
    }
    return next == fresh.size();
}

// How many records the fresh bytes of a bred row must hold; BuildFromRow has the decoder insist on
// exactly this number.
int FreshCount(const ChildOrigins& origins) {
    int n = 0;
    for (ChromosomeOrigin o : origins)
        n += o == ChromosomeOrigin::Fresh || o == ChromosomeOrigin::Mutated;
    return n;
}

// Builds the plant of a row whose parents are already in the cache.
bool BuildFromRow(HistoryStore& store, int64_t id, const GenomeRow& row, Plant* plant) {
    if (row.whole) {
        if (!ChromosomesFromBytes(row.chromosomes.data(), row.chromosomes.size(), kChromosomeCount,
                                  &plant->chromosomes))
            return Damaged(store, id, "its chromosomes are not 64 records");
        // The stored bytes have the same form as PlantBytes, so they are hashed as they are,
        // without encoding the plant again.
        if (HashBytes(row.chromosomes.data(), row.chromosomes.size()) != row.hash)
            return Damaged(store, id, kHashMismatch);
        return true;
    }
    ChildOrigins origins;
    if (!UnpackOrigins(row.origins.data(), row.origins.size(), &origins))
        return Damaged(store, id, "its origins are unreadable");
    std::vector<Plant::Chromosome> fresh;
    if (!ChromosomesFromBytes(row.fresh.data(), row.fresh.size(),
                              static_cast<size_t>(FreshCount(origins)), &fresh))
        return Damaged(store, id, "its fresh chromosomes are unreadable");
    // The at calls throw for a parent that is not in memory; LoadGenome builds a bred row only
    // once both parents are there.
    if (!Combine(store.genomes.at(row.parent1), store.genomes.at(row.parent2), origins, fresh,
                 plant))
        return Damaged(store, id, "it does not fit its parents");
    // A bred row holds no complete encoding, so the rebuilt plant is encoded and hashed. This also
    // catches a wrong parent or wrong origins that still combined without complaint.
    if (PlantHash(*plant) != row.hash) return Damaged(store, id, kHashMismatch);
    return true;
}

// Adds a row without looking for an equal genome, so callers run Find first to keep each content
// stored once. Returns 0 on failure.
int64_t Insert(HistoryStore& store, uint64_t hash, const Plant& plant, const GenomeRow& row) {
    Query q(store,
            "INSERT INTO genome (hash, chromosomes, parent1, parent2, origins, fresh) "
            "VALUES (?, ?, ?, ?, ?, ?)");
    q.Bind(1, static_cast<int64_t>(hash));
    if (row.whole) {
        q.Bind(2, row.chromosomes);
        q.BindNull(3);
        q.BindNull(4);
        q.BindNull(5);
        q.BindNull(6);
    } else {
        q.BindNull(2);
        q.Bind(3, row.parent1);
        q.Bind(4, row.parent2);
        q.Bind(5, row.origins);
        q.Bind(6, row.fresh);
    }
    if (!q.Run()) return 0;
    // Read straight after the insert, since another insert on this connection would change it.
    const int64_t id = sqlite3_last_insert_rowid(store.db);
    CacheGenomeIfSmall(store, id, plant);
    // While pending holds ids, LoadGenome does not trim the plants in memory.
    store.pending.push_back(id);
    return id;
}

// Returns the id of an equal genome, 0 for none and -1 on failure. The hash only narrows the
// search: each candidate is loaded and compared, since different plants may share a hash.
int64_t Find(HistoryStore& store, const Plant& plant, uint64_t hash) {
    // The ids are gathered first so that this query is finished before LoadGenome runs queries of
    // its own.
    std::vector<int64_t> candidates;
    {
        Query q(store, "SELECT id FROM genome WHERE hash = ?");
        q.Bind(1, static_cast<int64_t>(hash));
        while (q.Next()) candidates.push_back(q.Int(0));
        if (q.Failed()) return -1;
    }
    for (int64_t id : candidates) {
        Plant stored(Plant::Blank);
        // An unreadable candidate might be the very plant sought. Answering 0 would let the
        // callers store it a second time.
        if (!LoadGenome(store, id, &stored)) return -1;
        if (stored == plant) return id;
    }
    return 0;
}

}  // namespace

void CacheGenome(HistoryStore& store, int64_t id, const Plant& plant) {
    // An id already present keeps its plant and its place in the order, so genomeOrder lists each
    // id once. The order is that of arrival, not of last use.
    if (store.genomes.emplace(id, plant).second) store.genomeOrder.push_back(id);
}

void CacheGenomeIfSmall(HistoryStore& store, int64_t id, const Plant& plant) {
    size_t children = 0;
    for (const Plant::Chromosome& c : plant.chromosomes) children += c.children.size();
    // The limit is on the sum over all chromosomes: 4096 child entries are still copied, 4097 are
    // not.
    if (children <= kMaxCopiedChildren) CacheGenome(store, id, plant);
}

void TrimGenomeCache(HistoryStore& store) {
    // A few at a time: freeing thousands of plants at once would stall a step.
    while (store.genomes.size() > kMaxCachedGenomes && !store.genomeOrder.empty()) {
        store.genomes.erase(store.genomeOrder.front());
        store.genomeOrder.pop_front();
    }
}

// Walks up the ancestors with an explicit stack, building a plant once its parents are in memory.
// If 9 is bred from 5 and 7, both whole, the stack goes from 9 to 9, 5, 7; then 7, 5 and 9 are
// built in that order.
bool LoadGenome(HistoryStore& store, int64_t id, Plant* plant) {
    auto cached = store.genomes.find(id);
    if (cached != store.genomes.end()) {
        *plant = cached->second;
        return true;
    }
    // Trimming comes before the walk and not during it, because it could drop a parent that a
    // waiting child still needs.
    if (store.pending.empty()) TrimGenomeCache(store);
    // Ancestors first, without recursion: a line may run through thousands of generations.
    std::unordered_map<int64_t, GenomeRow> rows;
    std::vector<int64_t> work = {id};
    while (!work.empty()) {
        const int64_t next = work.back();
        // An id can be on the stack twice, as when both parents are the same plant or share an
        // ancestor; the later meeting finds it built and drops it.
        if (store.genomes.count(next)) {
            work.pop_back();
            continue;
        }
        // A row waiting for its parents is met again after them, and is kept here so that it is
        // read from the database once.
        auto found = rows.find(next);
        if (found == rows.end()) {
            GenomeRow row;
            if (!ReadRow(store, next, &row)) return false;
            found = rows.emplace(next, std::move(row)).first;
        }
        const GenomeRow& row = found->second;
        // Requiring smaller, positive parent ids also guarantees that the walk ends: a damaged row
        // naming itself or a descendant would otherwise loop forever.
        if (!row.whole) {
            // Parents are always stored before their children.
            if (row.parent1 >= next || row.parent2 >= next || row.parent1 <= 0 || row.parent2 <= 0)
                return Damaged(store, next, "its parents are not older than it");
            bool waiting = false;
            for (int64_t parent : {row.parent1, row.parent2}) {
                if (!store.genomes.count(parent)) {
                    work.push_back(parent);
                    waiting = true;
                }
            }
            if (waiting) continue;
        }
        Plant built(Plant::Blank);
        if (!BuildFromRow(store, next, row, &built)) return false;
        // Kept whatever its size, unlike in Insert, because children further down the stack and
        // the final copy look for it in store.genomes.
        CacheGenome(store, next, built);
        // This ends the life of the row reference, so it must follow BuildFromRow.
        rows.erase(next);
        work.pop_back();
    }
    *plant = store.genomes.at(id);
    return true;
}

bool LoadGenomeOrigin(HistoryStore& store, int64_t id, GenomeOrigin* origin) {
    GenomeRow row;
    if (!ReadRow(store, id, &row)) return false;
    *origin = GenomeOrigin();
    // Tested on the parents and not on whole, since a bred genome kept whole still has its
    // origins.
    if (row.parent1 == 0) return true;
    if (!UnpackOrigins(row.origins.data(), row.origins.size(), &origin->origins))
        return Damaged(store, id, "its origins are unreadable");
    origin->parent1 = row.parent1;
    origin->parent2 = row.parent2;
    return true;
}

int64_t FindGenome(HistoryStore& store, const Plant& plant) {
    return Find(store, plant, PlantHash(plant));
}

int IsGenome(HistoryStore& store, int64_t id, const Plant& plant) {
    auto cached = store.genomes.find(id);
    if (cached != store.genomes.end()) return cached->second == plant;
    GenomeRow row;
    if (!ReadRow(store, id, &row)) return -1;
    if (row.whole) {
        // Checked before comparing, so that damaged bytes give -1 and not a false 0.
        if (HashBytes(row.chromosomes.data(), row.chromosomes.size()) != row.hash) {
            Damaged(store, id, kHashMismatch);
            return -1;
        }
        return ChromosomesAreBytes(plant.chromosomes, row.chromosomes.data(),
                                   row.chromosomes.size());
    }
    // A bred row without whole chromosomes has nothing to compare directly, so the plant is
    // rebuilt, which also leaves it in memory.
    Plant stored(Plant::Blank);
    if (!LoadGenome(store, id, &stored)) return -1;
    return stored == plant;
}

int64_t StoreGenome(HistoryStore& store, const Plant& plant) {
    GenomeRow row;
    row.whole = true;
    row.chromosomes = PlantBytes(plant);
    const uint64_t hash = HashBytes(row.chromosomes.data(), row.chromosomes.size());
    const int64_t found = Find(store, plant, hash);
    // Find reports failure as -1, while this function's callers expect 0.
    if (found != 0) return found < 0 ? 0 : found;
    return Insert(store, hash, plant, row);
}

// Parent2 is never named, so Combine takes nothing from the second parent, yet StoreBredGenome
// still requires a positive id for it.
ChildOrigins MutantOrigins(const Plant& parent, const Plant& mutant) {
    ChildOrigins origins;
    origins.fill(ChromosomeOrigin::Parent1);
    const ChromosomeSet changed = ChangedChromosomes(parent, mutant);
    for (int i = 0; i < kChromosomeCount; i++)
        if (changed.test(i)) origins[i] = ChromosomeOrigin::Mutated;
    return origins;
}

int64_t StoreBredGenome(HistoryStore& store, const Plant& child, int64_t parent1Id,
                        const Plant& parent1, int64_t parent2Id, const Plant& parent2,
                        const ChildOrigins& origins) {
    const uint64_t hash = PlantHash(child);
    const int64_t found = Find(store, child, hash);
    if (found != 0) return found < 0 ? 0 : found;
    GenomeRow row;
    row.parent1 = parent1Id;
    row.parent2 = parent2Id;
    row.origins = PackOrigins(origins);
    std::vector<Plant::Chromosome> fresh;
    // With any other size fresh stays empty and the comparison below fails, as Combine only makes
    // plants of kChromosomeCount chromosomes; the child then goes to StoreGenome.
    if (child.chromosomes.size() == kChromosomeCount) {
        for (int i = 0; i < kChromosomeCount; i++) {
            if (origins[i] != ChromosomeOrigin::Fresh && origins[i] != ChromosomeOrigin::Mutated)
                continue;
            // Collected twice: as chromosomes for the trial Combine, and encoded for the row.
            fresh.push_back(child.chromosomes[i]);
            AppendChromosome(child.chromosomes[i], &row.fresh);
        }
    }
    Plant rebuilt(Plant::Blank);
    // Stored as bred only when the record gives back exactly this child.
    if (parent1Id <= 0 || parent2Id <= 0 || !Combine(parent1, parent2, origins, fresh, &rebuilt) ||
        rebuilt != child)
        return StoreGenome(store, child);
    return Insert(store, hash, child, row);
}

// Adds nothing when the genome row has its own chromosomes, is already in whole, or does not
// exist. The plant is not compared with the id here; a wrong one would fail the hash check when
// read back.
bool KeepGenomeWhole(HistoryStore& store, int64_t id, const Plant& plant) {
    Query q(store,
            "INSERT OR IGNORE INTO whole (genome, chromosomes) SELECT id, ? FROM genome "
            "WHERE id = ? AND chromosomes IS NULL");
    q.Bind(1, PlantBytes(plant));
    q.Bind(2, id);
    return q.Run();
}
