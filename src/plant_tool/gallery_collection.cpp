// Reading what a gallery shows: the trays as shown, then the history's steps, trees and album.
#include "plant_tool/gallery_collection.h"

#include <cstdio>
#include <unordered_map>

#include "codes/plant_code.h"
#include "files/byte_hash.h"
#include "files/file_replace.h"
#include "history/album.h"
#include "history/history_store.h"
#include "history/pedigree_homes.h"
#include "plant_tool/history_copy.h"
#include "plant_tool/save_files.h"
#include "plant_tool/shown_trays.h"
#include "plant_tool/step_origins.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tray_input.h"

namespace {

constexpr char kCommand[] = "gallery";

// Cells are numbered row by row, so cell 24 of tray 3 reads "tray 3 (4,2)".
std::string CellText(int tray, int cell) {
    return "tray " + std::to_string(tray) + " (" + std::to_string(cell % kColumns) + "," +
           std::to_string(cell / kColumns) + ")";
}

// The plant's index in the collection, added when it is not there yet.
int AddPlant(GalleryCollection* c, const Plant& plant, int64_t id) {
    // Plants are matched by the hash of their code, so the same plant in two cells, or in a tray
    // and the album, shares one entry.
    const std::string code = PlantCode(plant);
    const std::string key = PlantKey(code);
    const auto found = c->byKey.find(key);
    if (found != c->byKey.end()) {
        // Plants from the trays come in with id 0; a later meeting through the album or a tree
        // supplies the number. A number already set is not replaced.
        if (c->plants[found->second].id == 0) c->plants[found->second].id = id;
        return found->second;
    }
    GalleryPlant p;
    p.key = key;
    p.plant = plant;
    p.code = code;
    p.id = id;
    // Growing the vector can move every entry, so a reference into c->plants does not survive a
    // call to this function; the returned index does.
    c->plants.push_back(std::move(p));
    c->byKey[key] = static_cast<int>(c->plants.size()) - 1;
    return static_cast<int>(c->plants.size()) - 1;
}

// The step that first put each genome into a cell, and the making it tells.
std::unordered_map<int64_t, PlantMaking> Makings(const std::vector<StepSummary>& steps) {
    // The first step to show a genome wins, so this relies on the steps being oldest first.
    std::unordered_map<int64_t, PlantMaking> makings;
    for (const StepSummary& step : steps) {
        // after and cells run in parallel, and the loop stops at the shorter one.
        for (size_t k = 0; k < step.after.size() && k < step.cells.size(); k++) {
            if (makings.count(step.after[k])) continue;
            PlantMaking m;
            m.known = true;
            m.kind = step.kind;
            m.step = step.id;
            // A sweep's row r is at strength r + 1.
            if (step.kind == StepKind::Mutate)
                m.strength = step.strength == 0 ? step.cells[k] / kColumns + 1 : step.strength;
            // In a sweep, whose own strength is 0, cell 23 lies in row 2 and is stored with
            // strength 3. Steps of other kinds leave kNoStrength.
            makings[step.after[k]] = m;
        }
    }
    return makings;
}

// The history's part: steps, each plant's making and tree, the album, and the ancestors.
bool ReadHistoryPart(const std::string& save, GalleryCollection* c) {
    HistoryCopy copy;
    HistoryStore store;
    // Once this succeeds, every return below has to close the store first.
    if (!OpenHistoryToRead(HistoryPath(save), &store, &copy)) {
        SayOnStderr(kCommand, "%s holds no readable history: %s", save.c_str(),
                    store.error.c_str());
        return false;
    }
    std::vector<std::string> skipped;
    if (!ListSteps(store, &c->steps, &skipped)) {
        SayOnStderr(kCommand, "%s: cannot read its steps: %s", HistoryPath(save).c_str(),
                    store.error.c_str());
        CloseHistoryStore(&store);
        return false;
    }
    // Steps that could not be used are reported but do not fail the gallery.
    for (const std::string& s : skipped)
        SayOnStderr(kCommand, "%s: left out %s", HistoryPath(save).c_str(), s.c_str());
    c->stepOrigins = StepOrigins(c->steps);
    const std::unordered_map<int64_t, PlantMaking> makings = Makings(c->steps);
    std::vector<AlbumEntry> entries;
    if (!ListAlbum(store, &entries)) {
        SayOnStderr(kCommand, "%s: cannot read its album: %s", HistoryPath(save).c_str(),
                    store.error.c_str());
        CloseHistoryStore(&store);
        return false;
    }
    for (const AlbumEntry& entry : entries) {
        GalleryAlbumEntry e;
        e.name = entry.name;
        e.kept = entry.kept;
        e.tray = entry.from.tray;
        e.cell = entry.from.cell;
        // A plant also standing in a tray keeps its entry and gains its number here, and the album
        // is added to its homes after its cells.
        e.plant = AddPlant(c, entry.plant, entry.genome);
        c->plants[e.plant].homes.push_back("in the album as " + entry.name);
        c->album.push_back(std::move(e));
    }
    // The trays' plants and the album's come first; the ancestors their trees meet are added
    // behind them, and get trees of their own, whose ancestors need no pages.
    const size_t shown = c->plants.size();
    // The size is read anew on each pass because ancestors are appended during the loop. Only the
    // first `shown` plants append any, so it ends.
    for (size_t i = 0; i < c->plants.size(); i++) {
        GalleryPlant& p = c->plants[i];
        std::vector<PedigreeNode> tree;
        const bool loaded = p.id != 0
                                ? LoadPedigree(store, p.id, kPedigreeGenerations, &tree)
                                : LoadPedigreeOfPlant(store, p.plant, kPedigreeGenerations, &tree);
        if (!loaded) {
            SayOnStderr(kCommand, "%s: %s", HistoryPath(save).c_str(), store.error.c_str());
            CloseHistoryStore(&store);
            return false;
        }
        LocatePedigree(store, &tree);
        MarkSharedPlants(&tree);
        GalleryPlant& same = c->plants[i];
        // tree[0] is the plant itself. A plant looked up by its genes learns its number here,
        // which must come before the search in makings, since that goes by number.
        if (same.id == 0) same.id = tree[0].id;
        const auto made = makings.find(same.id);
        if (made != makings.end()) same.making = made->second;
        // Place 0 is skipped as the plant itself, and so are places that are empty or have no
        // number.
        if (i < shown) {
            for (size_t place = 1; place < tree.size(); place++)
                if (tree[place].present && tree[place].id != 0)
                    AddPlant(c, tree[place].plant, tree[place].id);
        }
        // Indexed afresh, since AddPlant may have moved the entries and left p and same dangling.
        c->plants[i].tree = std::move(tree);
    }
    CloseHistoryStore(&store);
    // Set only after everything was read, so a failure part way leaves it false.
    c->hasHistory = true;
    return true;
}

}  // namespace

// The buffer holds 16 digits and the closing zero. Padding with zeros keeps every key the same
// length, which IsPlantFileName counts on when it tells a plant's files from others.
std::string PlantKey(const std::string& code) {
    ByteHash hash;
    hash.Add(reinterpret_cast<const unsigned char*>(code.data()), code.size());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value));
    return text;
}

// Trays are read before the history, which gives their plants the first places in the collection.
// A damaged or unreadable tray keeps its reason in story and does not stop the gallery.
bool ReadGalleryCollection(const std::string& save, GalleryCollection* c) {
    if (!IsDirectory(save)) return SayOnStderr(kCommand, "%s is not a folder", save.c_str()), false;
    std::vector<TrayInput> inputs;
    if (!ReadShownTrays(kCommand, save, &inputs)) return false;
    int found = 0;
    for (int t = 0; t < kTrayCount; t++) {
        const TrayInput& input = inputs[t];
        GalleryTray& tray = c->trays[t];
        if (input.missing) {
            tray.story = "missing";
            continue;
        }
        // Counts files that exist, readable or not, so a folder with one damaged tray still makes
        // a gallery.
        found++;
        if (!input.opened) {
            tray.story = "unreadable: " + input.reason;
        } else if (!input.check.sound) {
            tray.story = DamageText(input.check);
        } else {
            // tray.plants gets an index for each cell, repeats included, while a plant in two
            // cells has one entry with two homes.
            for (int k = 0; k < kPlantsPerTray; k++) {
                const int index = AddPlant(c, input.plants[k], 0);
                tray.plants.push_back(index);
                c->plants[index].homes.push_back(CellText(t, k));
            }
        }
    }
    if (found == 0) {
        std::string hint;
        if (IsDirectory(save + "/" + kSaveDirectory))
            hint = " (is it " + save + "/" + kSaveDirectory + "?)";
        SayOnStderr(kCommand, "%s holds none of Tray0.plt to Tray9.plt%s", save.c_str(),
                    hint.c_str());
        return false;
    }
    // A folder without a history is a success: hasHistory stays false and the trees stay empty.
    if (!PathExists(HistoryPath(save))) return true;
    return ReadHistoryPart(save, c);
}
