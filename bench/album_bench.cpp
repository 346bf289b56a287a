// Measures the album and the gone plants on a long history: the album listed with its plants
// against a frame, and the gone plants listed against a tenth of a second.
#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_options.h"
#include "history/album.h"
#include "history/genome_store.h"
#include "history/gone_plants.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "history/sql_statement.h"
#include "history/tray_reconcile.h"
#include "plants/breeding.h"
#include "trays/plant_tray.h"
#include "trays/tray_breeding.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The steps count takes in the first states of the trays, and kept is an upper limit: a short
// history ends before that many keeps.
struct Options {
    int steps = 10000;
    int kept = 500;
    int repeats = 15;
    // The whole directory is deleted before and after the run, so it must not name a place that
    // holds anything else.
    std::string directory = "album-bench-scratch";
};

// Holding the array in a struct lets std::make_unique put all the trays on the heap as one object.
struct Trays {
    PlantTray trays[kTrayCount];
};

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's order stays. It needs at least one value; an even count
// gives the upper of the middle two, so of 4 values the third smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The exit skips the clean-up at the end of main, so after a failure the scratch directory stays
// on disk.
void Check(bool ok, const HistoryStore& store, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "album-bench: %s failed: %s\n", what, store.error.c_str());
    std::exit(1);
}

// A breeding from two random cells of tray source into tray destination, as the program
// records one.
void Breed(HistoryStore& store, Trays* trays, int source, int destination) {
    const int cell1 = rand() % kPlantsPerTray;
    // The step from cell1 is 1 to kPlantsPerTray - 1, so the two cells always differ. With 70
    // cells and cell1 at 69, cell2 falls between 0 and 68.
    const int cell2 = (cell1 + 1 + rand() % (kPlantsPerTray - 1)) % kPlantsPerTray;
    const Plant parent1 = trays->trays[source].plants[cell1];
    const Plant parent2 = trays->trays[source].plants[cell2];
    std::vector<ChildOrigins> origins;
    // Breeding comes first because the record needs both the children now in the destination tray
    // and the origins filled in here.
    BreedIntoTray(trays->trays[destination], parent1, cell1 % kColumns, cell1 / kColumns, parent2,
                  cell2 % kColumns, cell2 / kColumns, {}, &origins);
    Check(RecordBreeding(store, destination, trays->trays[destination].plants, parent1, parent2,
                         origins),
          store, "a breeding");
}

// A history of the steps asked for, ten trays' first states among them: breedings back and
// forth between trays 1 and 2 and pastes into tray 7 in turn, a plant kept every so often.
void BuildHistory(const Options& options) {
    // Seeded before the trays are made, so that their random plants, like the cells picked later,
    // repeat from run to run.
    srand(5);
    auto trays = std::make_unique<Trays>();
    HistoryStore store;
    Check(OpenHistoryStore(kHistoryFileName, &store), store, "opening");
    // Default states stand for the tray files, since the scratch folder has none.
    TrayFileState none[kTrayCount];
    Check(ReconcileTrays(store, trays->trays, none), store, "the first states");
    // Building the history is not what is measured: its commits skip the disk flush.
    Check(ExecSql(store, "PRAGMA synchronous = OFF"), store, "setting up");
    // With 10000 steps, 500 kept and ten trays this is 9990 / 500 = 19, so keeps fall on 19, 38
    // and so on up to 9500. The inner max avoids dividing by zero when nothing is to be kept; the
    // outer one avoids a remainder by zero when more keeps than steps are asked for.
    const int every = std::max(1, (options.steps - kTrayCount) / std::max(1, options.kept));
    int kept = 0;
    for (int s = kTrayCount; s < options.steps; s++) {
        if (kept < options.kept && s % every == 0) {
            const int tray = 1 + rand() % 2, cell = rand() % kPlantsPerTray;
            Check(KeepInAlbum(store, "plant " + std::to_string(kept++),
                              trays->trays[tray].plants[cell], {tray, cell}),
                  store, "a keep");
        } else if (s % 2 == 0) {
            const int cell = rand() % kPlantsPerTray;
            trays->trays[7].plants[cell] = trays->trays[1 + rand() % 2].plants[cell];
            Check(RecordPaste(store, 7, cell, trays->trays[7].plants[cell]), store, "a paste");
        } else {
            // Odd turns alternate: 11 breeds tray 1 into 2, and 13 breeds 2 into 1. A keep on an
            // odd turn takes the place of its breeding, so with a keep at 19 both 17 and 21 breed
            // 2 into 1.
            const bool up = (s / 2) % 2 == 0;
            Breed(store, trays.get(), up ? 2 : 1, up ? 1 : 2);
        }
        FoldHistoryLog(store);
    }
    CloseHistoryStore(&store);
}

// Cold here means a new connection only: nothing clears the system's file cache between rounds.
// The rounds only read, so the counts printed are those of the last one.
void Measure(const Options& options) {
    std::vector<double> albumCold, albumWarm, goneIds, gonePage;
    size_t entries = 0, gone = 0;
    for (int r = 0; r < options.repeats; r++) {
        // Each round a newly opened history, as a run starts with nothing read.
        HistoryStore store;
        Check(OpenHistoryStore(kHistoryFileName, &store), store, "opening");
        std::vector<AlbumEntry> album;
        Clock::time_point start = Clock::now();
        Check(ListAlbum(store, &album), store, "the album");
        albumCold.push_back(Milliseconds(start));
        // The same store is asked again, so this time shows what it gains from the first listing.
        start = Clock::now();
        Check(ListAlbum(store, &album), store, "the album");
        albumWarm.push_back(Milliseconds(start));
        entries = album.size();
        std::vector<GonePlace> list;
        start = Clock::now();
        Check(ListGoneGenomes(store, &list), store, "the gone plants");
        goneIds.push_back(Milliseconds(start));
        gone = list.size();
        // The first page a view of 70 cells shows.
        start = Clock::now();
        Plant plant(Plant::Blank);
        // One plant is overwritten by each load, so the time covers reading and not storing a
        // page. A list shorter than a page ends the loop early.
        for (size_t k = 0; k < std::min<size_t>(list.size(), kPlantsPerTray); k++)
            Check(LoadGenome(store, list[k].genome, &plant), store, "a gone plant");
        gonePage.push_back(Milliseconds(start));
        CloseHistoryStore(&store);
    }
    std::printf(
        "A history of %d steps, %zu kept plants, %zu gone plants (%.1f MB); medians of "
        "%d, milliseconds:\n",
        options.steps, entries, gone,
        static_cast<double>(fs::file_size(kHistoryFileName)) / 1048576.0, options.repeats);
    // The targets are only printed; missing one does not change the exit status.
    std::printf(
        "  the album with its plants: %.2f first in a run, %.2f again (target: a frame, "
        "16)\n",
        Median(albumCold), Median(albumWarm));
    std::printf("  the gone plants listed: %.2f (target: 100); their first 70 plants read: %.2f\n",
                Median(goneIds), Median(gonePage));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i++) {
        if (ReadOption(argv[i], "--steps", &options.steps) ||
            ReadOption(argv[i], "--kept", &options.kept) ||
            ReadOption(argv[i], "--repeats", &options.repeats))
            continue;
        if (ReadOption(argv[i], "--dir", &options.directory)) continue;
        // An unknown word ends the run before any directory is touched.
        std::fprintf(stderr,
                     "usage: album-bench [--steps=N] [--kept=N] [--repeats=N] [--dir=SCRATCH]\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    const fs::path home = fs::current_path();
    // Made absolute before the working directory changes, so that a relative option still names
    // the same place at the final removal.
    const fs::path scratch = fs::absolute(options.directory);
    fs::remove_all(scratch);
    fs::create_directories(scratch / kSaveDirectory);
    // The history's file name is relative, so both building and measuring depend on this move.
    fs::current_path(scratch);
    BuildHistory(options);
    Measure(options);
    // Leaves the scratch directory before deleting it, as some systems refuse to remove a working
    // directory.
    fs::current_path(home);
    fs::remove_all(scratch);
    return 0;
}
END_OF_MAIN()
