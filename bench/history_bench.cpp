// Measures the history against its targets: bytes added per breeding over a long bred line,
// the time to commit a step, undo beside breeding, and start-up with a long history.
#include <allegro.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_options.h"
#include "files/file_read.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "history/sql_statement.h"
#include "history/tray_reconcile.h"
#include "plants/breeding.h"
#include "trays/plant_tray.h"
#include "trays/tray_breeding.h"
#include "trays/tray_file.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int generations = 1000;
    int startupSteps = 10000;
    int repeats = 15;
    // Where the scratch Save folders go: on the disk the program's Save folder would be on.
    std::string directory = "history-bench-scratch";
};

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

long Over(const std::vector<double>& values, double limit) {
    return std::count_if(values.begin(), values.end(), [&](double v) { return v > limit; });
}

// Nothing there takes no bytes.
long long FileSize(const std::string& path) {
    return std::max<long long>(0, IdentityOf(path).size);
}

// History.db with its log and the log's index: every byte the history takes on disk.
long long HistoryBytes() {
    return FileSize(kHistoryFileName) + FileSize(std::string(kHistoryFileName) + "-wal") +
           FileSize(std::string(kHistoryFileName) + "-shm");
}

// Times of folding the log into the file, after the commits that filled it.
std::vector<double> g_foldTimes;

struct Trays {
    PlantTray trays[kTrayCount];
};

// A working directory with an empty Save folder, for one part of the benchmark.
void FreshSaveFolder(const Options& options, const char* name) {
    const fs::path dir = fs::path(options.directory) / name;
    fs::remove_all(dir);
    fs::create_directories(dir / kSaveDirectory);
    fs::current_path(dir);
}

void Check(bool ok, const HistoryStore& store, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "history-bench: %s failed: %s\n", what, store.error.c_str());
    std::exit(1);
}

bool StartHistory(HistoryStore* store, Trays* trays) {
    std::string aside, reason;
    if (!OpenOrReplaceHistory(kHistoryFileName, store, &aside, &reason)) return false;
    TrayFileState files[kTrayCount];
    for (int t = 0; t < kTrayCount; t++) files[t] = ReadTrayFileState(TrayFileName(t));
    return ReconcileTrays(*store, trays->trays, files);
}

// Parents for the next generation: two different cells, neither the previous parents'.
void PickParents(int avoid1, int avoid2, int* cell1, int* cell2) {
    do {
        *cell1 = rand() % kPlantsPerTray;
    } while (*cell1 == avoid1 || *cell1 == avoid2);
    do {
        *cell2 = rand() % kPlantsPerTray;
    } while (*cell2 == avoid1 || *cell2 == avoid2 || *cell2 == *cell1);
}

// One breeding as the program makes it, from tray source into tray destination; the
// time of recording it, in milliseconds.
double Breed(HistoryStore& store, Trays* trays, int source, int destination, int cell1, int cell2) {
    const Plant parent1 = trays->trays[source].plants[cell1];
    const Plant parent2 = trays->trays[source].plants[cell2];
    std::vector<ChildOrigins> origins;
    BreedIntoTray(trays->trays[destination], parent1, cell1 % kColumns, cell1 / kColumns, parent2,
                  cell2 % kColumns, cell2 / kColumns, {}, &origins);
    const std::vector<Plant>& plants = trays->trays[destination].plants;
    Clock::time_point start = Clock::now();
    Check(RecordBreeding(store, destination, plants, parent1, parent2, origins), store,
          "a breeding");
    const double time = Milliseconds(start);
    // As the program does after each step, timed apart from the commit.
    start = Clock::now();
    if (FoldHistoryLog(store)) g_foldTimes.push_back(Milliseconds(start));
    return time;
}

// Breeds a line of generations back and forth between trays 1 and 2; the commit times.
std::vector<double> BreedLine(HistoryStore& store, Trays* trays, int generations) {
    std::vector<double> times;
    int avoid1 = -1, avoid2 = -1;
    for (int g = 0; g < generations; g++) {
        const int source = g == 0 ? 0 : (g % 2 == 1 ? 1 : 2);
        const int destination = g % 2 == 0 ? 1 : 2;
        int cell1, cell2;
        PickParents(avoid1, avoid2, &cell1, &cell2);
        times.push_back(Breed(store, trays, source, destination, cell1, cell2));
        avoid1 = cell1;
        avoid2 = cell2;
    }
    return times;
}

void Growth(const Options& options) {
    FreshSaveFolder(options, "growth");
    srand(1);
    auto trays = std::make_unique<Trays>();
    HistoryStore store;
    Check(StartHistory(&store, trays.get()), store, "start-up");
    const long long before = HistoryBytes();
    const std::vector<double> breedTimes = BreedLine(store, trays.get(), options.generations);
    const long long open = HistoryBytes();
    CloseHistoryStore(&store);
    const long long closed = FileSize(kHistoryFileName);
    std::printf("Growth over %d bred generations (History.db with its -wal and -shm files):\n",
                options.generations);
    std::printf(
        "  %.1f KB after the first states; per breeding %.2f KB added while open, "
        "%.2f KB once closed (target: at most 16 KB)\n",
        before / 1024.0, (open - before) / 1024.0 / options.generations,
        (closed - before) / 1024.0 / options.generations);

    // Pastes and refills, for their commit times.
    Check(OpenHistoryStore(kHistoryFileName, &store), store, "reopening");
    std::vector<double> pasteTimes, refillTimes;
    for (int i = 0; i < 100; i++) {
        const int cell = rand() % kPlantsPerTray;
        trays->trays[5].plants[cell] = trays->trays[1].plants[i % kPlantsPerTray];
        Clock::time_point start = Clock::now();
        Check(RecordPaste(store, 5, cell, trays->trays[5].plants[cell]), store, "a paste");
        pasteTimes.push_back(Milliseconds(start));
        FoldHistoryLog(store);
    }
    for (int i = 0; i < 20; i++) {
        trays->trays[6].Randomise();
        Clock::time_point start = Clock::now();
        Check(RecordRandomise(store, 6, trays->trays[6].plants), store, "a refill");
        refillTimes.push_back(Milliseconds(start));
        FoldHistoryLog(store);
    }
    CloseHistoryStore(&store);
    std::printf("Commit of a step, milliseconds (target: at most 20):\n");
    std::printf("  breeding: median %.2f, 95th percentile %.2f, slowest %.2f; %ld of %zu over 20\n",
                Percentile(breedTimes, 0.5), Percentile(breedTimes, 0.95),
                Percentile(breedTimes, 1.0), Over(breedTimes, 20.0), breedTimes.size());
    if (!g_foldTimes.empty())
        std::printf(
            "  after %zu of the breedings the log was folded into the file, apart from "
            "the commit: median %.2f, slowest %.2f\n",
            g_foldTimes.size(), Percentile(g_foldTimes, 0.5), Percentile(g_foldTimes, 1.0));
    std::printf("  paste:    median %.2f, 95th percentile %.2f, slowest %.2f\n",
                Percentile(pasteTimes, 0.5), Percentile(pasteTimes, 0.95),
                Percentile(pasteTimes, 1.0));
    std::printf("  refill:   median %.2f, 95th percentile %.2f, slowest %.2f\n",
                Percentile(refillTimes, 0.5), Percentile(refillTimes, 0.95),
                Percentile(refillTimes, 1.0));
}

// Undo and redo of a breeding in a fresh run (nothing in memory yet) beside the breeding
// itself: the history's part alone, and with the tray drawn as the program then shows it.
// Redo shows the same tray the breeding showed, so its drawing costs the same.
void UndoBesideBreeding(const Options& options) {
    FreshSaveFolder(options, "undo");
    srand(2);
    auto trays = std::make_unique<Trays>();
    BITMAP* image = create_bitmap(kGridWidth, kGridHeight);
    auto draw = [&](int tray) {
        clear_bitmap(image);
        trays->trays[tray].Draw(image);
    };
    std::vector<double> breeding, breedingShown, undo, undoShown, redo, redoShown;
    HistoryStore store;
    Check(StartHistory(&store, trays.get()), store, "start-up");
    BreedLine(store, trays.get(), 200);
    auto reopen = [&] {
        CloseHistoryStore(&store);
        Check(OpenHistoryStore(kHistoryFileName, &store), store, "reopening");
    };
    auto move = [&](bool forward, std::vector<double>* alone, std::vector<double>* shown) {
        const Clock::time_point start = Clock::now();
        TrayChange change;
        Check(forward ? RedoStep(store, &change) : UndoStep(store, &change), store, "an undo");
        for (size_t k = 0; k < change.cells.size(); k++)
            trays->trays[change.tray].plants[change.cells[k]] = change.plants[k];
        alone->push_back(Milliseconds(start));
        draw(change.tray);
        shown->push_back(Milliseconds(start));
    };
    for (int i = 0; i < options.repeats; i++) {
        Clock::time_point start = Clock::now();
        const Plant parent1 = trays->trays[1].plants[3];
        const Plant parent2 = trays->trays[1].plants[4];
        std::vector<ChildOrigins> origins;
        BreedIntoTray(trays->trays[2], parent1, 3, 0, parent2, 4, 0, {}, &origins);
        Check(RecordBreeding(store, 2, trays->trays[2].plants, parent1, parent2, origins), store,
              "a breeding");
        breeding.push_back(Milliseconds(start));
        draw(2);
        breedingShown.push_back(Milliseconds(start));
        // Each in the next run: a new connection with nothing rebuilt yet.
        reopen();
        move(false, &undo, &undoShown);
        reopen();
        move(true, &redo, &redoShown);
    }
    CloseHistoryStore(&store);
    destroy_bitmap(image);
    std::printf(
        "A breeding 200 generations down a line, then its undo and its redo, each in a new\n"
        "run; medians of %d, milliseconds, alone and with the tray drawn:\n",
        options.repeats);
    std::printf(
        "  breeding %.2f, drawn %.2f; undo %.2f, drawn %.2f; redo %.2f, drawn %.2f\n"
        "  (target: undo and redo show their tray no slower than the breeding shows its "
        "children; redo draws the same tray)\n",
        Percentile(breeding, 0.5), Percentile(breedingShown, 0.5), Percentile(undo, 0.5),
        Percentile(undoShown, 0.5), Percentile(redo, 0.5), Percentile(redoShown, 0.5));
}

// Start-up as the program makes it: the trays from their files, then the history opened and
// brought into agreement with them; without a history only the first part.
void StartUp(const Options& options) {
    FreshSaveFolder(options, "startup");
    srand(3);
    auto trays = std::make_unique<Trays>();
    HistoryStore store;
    Check(StartHistory(&store, trays.get()), store, "start-up");
    // Building the long history is not what is measured: its commits skip the disk flush.
    Check(ExecSql(store, "PRAGMA synchronous = OFF"), store, "setting up");
    int steps = kTrayCount;
    int avoid1 = -1, avoid2 = -1;
    for (int g = 0; steps < options.startupSteps; g++, steps++) {
        if (g % 2 == 1) {
            // Every other step a paste, so the steps are of every size.
            const int cell = rand() % kPlantsPerTray;
            trays->trays[7].plants[cell] = trays->trays[1 + g % 2].plants[cell];
            Check(RecordPaste(store, 7, cell, trays->trays[7].plants[cell]), store, "a paste");
            FoldHistoryLog(store);
            continue;
        }
        int cell1, cell2;
        PickParents(avoid1, avoid2, &cell1, &cell2);
        const int source = g == 0 ? 0 : (g % 4 == 2 ? 1 : 2);
        const int destination = g % 4 == 0 ? 1 : 2;
        Breed(store, trays.get(), source, destination, cell1, cell2);
        avoid1 = cell1;
        avoid2 = cell2;
    }
    TrayFileState saved[kTrayCount];
    SaveTrays(trays->trays, saved);
    Check(RecordTrayFiles(store, saved), store, "the tray files");
    CloseHistoryStore(&store);
    const long long size = FileSize(kHistoryFileName);

    std::vector<double> without, with, opening, reading, reconciling;
    for (int i = 0; i < options.repeats; i++) {
        // Side by side, so that both see the same state of the machine.
        Clock::time_point start = Clock::now();
        {
            auto loaded = std::make_unique<Trays>();
            LoadTrays(loaded->trays);
            without.push_back(Milliseconds(start));
        }
        start = Clock::now();
        {
            auto loaded = std::make_unique<Trays>();
            LoadTrays(loaded->trays);
            HistoryStore opened;
            std::string aside, reason;
            Clock::time_point part = Clock::now();
            Check(OpenOrReplaceHistory(kHistoryFileName, &opened, &aside, &reason), opened,
                  "opening");
            opening.push_back(Milliseconds(part));
            part = Clock::now();
            TrayFileState files[kTrayCount];
            for (int t = 0; t < kTrayCount; t++) files[t] = ReadTrayFileState(TrayFileName(t));
            reading.push_back(Milliseconds(part));
            part = Clock::now();
            Check(ReconcileTrays(opened, loaded->trays, files), opened, "start-up");
            reconciling.push_back(Milliseconds(part));
            with.push_back(Milliseconds(start));
            CloseHistoryStore(&opened);
        }
    }
    // The trays are made random before they are read, in both; that part is left out of
    // neither, so the difference is the history's own.
    std::printf("Start-up with a history of %d steps (%.1f MB), medians of %d, milliseconds:\n",
                steps, size / 1048576.0, options.repeats);
    std::printf("  trays only %.2f, trays and history %.2f: %.2f slower (target: at most 50)\n",
                Percentile(without, 0.5), Percentile(with, 0.5),
                Percentile(with, 0.5) - Percentile(without, 0.5));
    std::printf(
        "  of which opening %.2f, reading and hashing the tray files %.2f, checking the "
        "trays against the history %.2f\n",
        Percentile(opening, 0.5), Percentile(reading, 0.5), Percentile(reconciling, 0.5));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i++) {
        if (ReadOption(argv[i], "--generations", &options.generations) ||
            ReadOption(argv[i], "--steps", &options.startupSteps) ||
            ReadOption(argv[i], "--repeats", &options.repeats))
            continue;
        if (ReadOption(argv[i], "--dir", &options.directory)) continue;
        std::fprintf(stderr,
                     "usage: history-bench [--generations=N] [--steps=N] [--repeats=N] "
                     "[--dir=SCRATCH]\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    const fs::path home = fs::current_path();
    options.directory = fs::absolute(options.directory).string();
    Growth(options);
    UndoBesideBreeding(options);
    StartUp(options);
    fs::current_path(home);
    fs::remove_all(options.directory);
    return 0;
}
END_OF_MAIN()
