// Makes a Save folder for the gallery's tests and benchmark: the program's ten trays for a
// seed, and a history that bred, mutated and pasted into them, as the program records it.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "history/album.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "history/tray_reconcile.h"
#include "plants/random_source.h"
#include "trays/plant_tray.h"
#include "trays/tray_breeding.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"
#include "trays/tray_mutation.h"

namespace {

// Made in main, after the seed: a tray is made of random plants.
struct TenTrays {
    PlantTray trays[kTrayCount];
};
TenTrays* gTen = nullptr;
PlantTray* gTrays = nullptr;

bool Fail(const HistoryStore& store) {
    std::fprintf(stderr, "gallery-save: %s\n", store.error.c_str());
    return false;
}

bool Breed(HistoryStore& store, int source, int destination, int cell1, int cell2) {
    const Plant parent1 = gTrays[source].plants[cell1];
    const Plant parent2 = gTrays[source].plants[cell2];
    std::vector<ChildOrigins> origins;
    BreedIntoTray(gTrays[destination], parent1, cell1 % kColumns, cell1 / kColumns, parent2,
                  cell2 % kColumns, cell2 / kColumns, {}, &origins);
    return RecordBreeding(store, destination, gTrays[destination].plants, parent1, parent2,
                          origins) ||
           Fail(store);
}

bool Mutate(HistoryStore& store, int source, int destination, int cell, int strength) {
    const Plant parent = gTrays[source].plants[cell];
    MutateIntoTray(gTrays[destination], parent, cell % kColumns, cell / kColumns,
                   EvenStrengths(strength), kw_crt_source, 600, 32);
    return RecordMutation(store, destination, gTrays[destination].plants, parent, strength) ||
           Fail(store);
}

}  // namespace

// gallery-save SEED DIR [KEPT]: DIR/Tray0.plt to Tray9.plt and DIR/History.db, the trays
// bred three generations deep (trays 1 to 3), a mutant tray (4), a paste (tray 5), KEPT plants
// (5 when not given) kept in the album from every tray, then a refill of tray 6, which leaves
// those kept from it in the album alone.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: gallery-save SEED DIR [KEPT]\n");
        return 2;
    }
    const int kept = argc == 4 ? std::atoi(argv[3]) : 5;
    // A mutation measures its mutants by drawing them into memory bitmaps.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(32);
    srand(static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
    const std::unique_ptr<TenTrays> ten = std::make_unique<TenTrays>();
    gTen = ten.get();
    gTrays = ten->trays;
    const std::string dir = argv[2];
    HistoryStore store;
    if (!OpenHistoryStore(dir + "/History.db", &store)) return Fail(store), 1;
    TrayFileState none[kTrayCount];
    if (!ReconcileTrays(store, gTrays, none)) return Fail(store), 1;
    bool done = Breed(store, 0, 1, 0, 1) && Breed(store, 1, 2, 2, 3) && Breed(store, 2, 3, 4, 5) &&
                Mutate(store, 3, 4, 0, 2);
    gTrays[5].plants[17] = gTrays[3].plants[4];
    done = done && (RecordPaste(store, 5, 17, gTrays[5].plants[17]) || Fail(store));
    for (int k = 0; k < kept && done; k++) {
        const int tray = (k + 6) % kTrayCount, cell = k * 7 % kPlantsPerTray;
        const std::string name =
            "Kept " + std::to_string(k + 1) + (k % 3 == 0 ? " best_one-a.b" : "");
        done = KeepInAlbum(store, name.substr(0, kAlbumNameMost), gTrays[tray].plants[cell],
                           {tray, cell}) ||
               Fail(store);
    }
    gTrays[6].Randomise();
    done = done && (RecordRandomise(store, 6, gTrays[6].plants) || Fail(store));
    CloseHistoryStore(&store);
    for (int t = 0; t < kTrayCount && done; t++) {
        const std::vector<unsigned char> bytes = TrayFileBytes(gTrays[t].plants);
        std::string error;
        done = WriteFileAtomically(dir + "/Tray" + std::to_string(t) + ".plt",
                                   WritingBytes(bytes.data(), bytes.size()), &error);
        if (!done) std::fprintf(stderr, "gallery-save: %s\n", error.c_str());
    }
    return done ? 0 : 1;
}
END_OF_MAIN()
