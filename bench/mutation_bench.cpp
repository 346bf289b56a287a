// The mutation benchmark: how many mutants draw a picture of their own, and M beside B.
#include <allegro.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_corpus.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "history/tray_reconcile.h"
#include "median_time.h"
#include "plants/mutation.h"
#include "plants/random_source.h"
#include "trays/cell_box.h"
#include "trays/tray_breeding.h"
#include "trays/tray_draw_job.h"
#include "trays/tray_mutation.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program's drawing budget, which M's comparison of cells also has.
constexpr double kProgramBudgetSeconds = 0.5;
const int kStrengths[] = {1, 2, 5};

struct Options {
    int repeats = 7;
    std::string cache;
    // The children the long-listing trunk lists.
    size_t listed = 1000000;
};

// Compares pixel by pixel from each cell's own corner, so where a cell lies in the grid makes no
// difference. It stops at the first pixel that differs.
bool SameCell(BITMAP* picture, int a, int b) {
    const CellBox ca = CellAt(a), cb = CellAt(b);
    for (int y = 0; y < kCellSize; y++)
        for (int x = 0; x < kCellSize; x++)
            if (getpixel(picture, ca.x + x, ca.y + y) != getpixel(picture, cb.x + x, cb.y + y))
                return false;
    return true;
}

// Cells of the tray, other than home, whose picture is not home's.
int CellsUnlikeHome(const PlantTray& tray, int home, BITMAP* picture) {
    // The callers pass one bitmap for tray after tray, so the last tray's pixels are wiped before
    // they can count as part of this one.
    clear_bitmap(picture);
    tray.Draw(picture);
    int unlike = 0;
    // Each cell adds 0 or 1, and home is ruled out before any pixels are compared, so the result
    // runs from 0 to kPlantsPerTray - 1.
    for (int k = 0; k < kPlantsPerTray; k++) unlike += k != home && !SameCell(picture, k, home);
    return unlike;
}

// As the tray view draws a tray after B: a job of its own, its picture then shown.
void DrawAsTheTrayView(const PlantTray& tray, BITMAP* picture) {
    std::vector<int> cells(kPlantsPerTray);
    for (int k = 0; k < kPlantsPerTray; k++) cells[k] = k;
    // The job draws at the target's own colour depth, so the blit below has no colours to convert.
    std::unique_ptr<DrawJob> job =
        StartTrayDrawJob(cells, tray.plants, bitmap_color_depth(picture));
    // Nothing here checks whether the job finished: the picture is copied as it stands when the
    // wait returns.
    job->WaitFor(kProgramBudgetSeconds);
    blit(job->Picture(), picture, 0, 0, 0, 0, picture->w, picture->h);
}

// Index of the plant with the most segments, leaving out cell `other`; the default of -1 leaves
// out none. The comparison is strict, so a tie goes to the lower index. Counts of 5, 9, 9 give 1
// at first, and then 2 when called again with other = 1.
int Bushiest(const PlantTray& tray, int other = -1) {
    const std::vector<uint64_t> counts = TraySegmentCounts(tray, kSelectionCap);
    int best = other == 0 ? 1 : 0;
    for (int i = 0; i < kPlantsPerTray; i++)
        if (i != other && counts[i] > counts[best]) best = i;
    return best;
}

// 69 mutants as MutatePlant makes them, without the tray's rule, and as M makes them.
void PictureRow(const char* name, const Plant& parent, BITMAP* picture) {
    // The parent's cell in both trays, which is why MutateIntoTray below is given column 0 and row
    // 0.
    constexpr int kHome = 0;
    for (int strength : kStrengths) {
        // Seeded again before each of the two batches, so both start from the same state of rand
        // at every strength and for every parent.
        srand(1);
        PlantTray raw(Plant::Blank);
        // Every cell starts as the parent and the loop replaces all but cell 0, which stays as the
        // picture the mutants are compared with.
        raw.plants.assign(kPlantsPerTray, parent);
        for (int k = 1; k < kPlantsPerTray; k++)
            raw.plants[k] = MutatePlant(parent, strength, kCellDrawScale, kw_crt_source);
        // Counted before the second tray is made, since the call inside the printf below draws
        // over the same bitmap.
        const int rawUnlike = CellsUnlikeHome(raw, kHome, picture);
        srand(1);
        PlantTray made(Plant::Blank);
        MutationTally tally;
        MutateIntoTray(made, parent, 0, 0, EvenStrengths(strength), kw_crt_source,
                       kProgramBudgetSeconds, 32, {}, &tally);
        printf("%-22s %8d %14d/69 %12d/69 %9d %9d %8d\n", name, strength, rawUnlike,
               CellsUnlikeHome(made, kHome, picture), tally.remadeForGenome, tally.remadeForPicture,
               tally.undrawn);
    }
}

// How far M's mutants draw from their parent: per strength, over every parent given, the least
// and the median pixels a mutant's cell differs from its parent's, and how many fall under
// the bar a tray made by M keeps to.
void DifferenceRows(const std::vector<const Plant*>& parents) {
    constexpr int kHome = 0;
    printf("%8s %8s %8s %8s %10s %10s %8s\n", "strength", "mutants", "least", "median", "under bar",
           "bound hit", "undrawn");
    for (int strength : kStrengths) {
        std::vector<int> differing;
        int under = 0, boundHit = 0, undrawn = 0;
        for (const Plant* parent : parents) {
            srand(5);
            PlantTray made(Plant::Blank);
            MutationTally tally;
            BITMAP* drawn = nullptr;
            MutateIntoTray(made, *parent, 0, 0, EvenStrengths(strength), kw_crt_source,
                           kProgramBudgetSeconds, 32, {}, &tally, &drawn);
            boundHit += tally.likeParent;
            undrawn += tally.undrawn;
            if (!drawn) continue;
            for (int k = 0; k < kPlantsPerTray; k++) {
                if (k == kHome) continue;
                const CellDifference difference = CompareCells(drawn, k, drawn, kHome);
                differing.push_back(difference.differing);
                under += !DiffersVisibly(difference);
            }
            destroy_bitmap(drawn);
        }
        std::sort(differing.begin(), differing.end());
        if (differing.empty()) continue;
        printf("%8d %8zu %8d %8d %10d %10d %8d\n", strength, differing.size(), differing.front(),
               differing[differing.size() / 2], under, boundHit, undrawn);
    }
}

// A random plant whose trunk lists `listed` children, its own over and over, as a hand-made
// tray may hold.
Plant LongListingPlant(size_t listed) {
    srand(7);
    Plant plant;
    std::vector<int>& trunk = plant.chromosomes[0].children;
    if (trunk.empty()) trunk.push_back(1);
    const std::vector<int> own = trunk;
    while (trunk.size() < listed) trunk.push_back(own[trunk.size() % own.size()]);
    return plant;
}

// B of the long-listing plant with itself, or M of it at strength 2, as the program makes
// them: into tray 1, recorded in a new history and, with draw, drawn as the program draws it
// (a budget's wait). Returns the bytes the step added to the history.
long long CommandOnLongList(bool mutate, const Plant& parent, bool draw) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("mutation-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "History.db").string();
    std::unique_ptr<PlantTray[]> trays(new PlantTray[kTrayCount]);
    trays[0].plants[0] = parent;
    const TrayFileState none[kTrayCount];
    // The trays as they are first, in a file of their own: the step is measured from there.
    HistoryStore store;
    if (!OpenHistoryStore(path, &store) || !ReconcileTrays(store, trays.get(), none)) return -1;
    CloseHistoryStore(&store);
    if (!OpenHistoryStore(path, &store) || !ReconcileTrays(store, trays.get(), none)) return -1;
    auto size = [&] {
        std::error_code e;
        long long bytes = 0;
        for (const char* end : {"", "-wal"}) {
            const auto n = fs::file_size(path + end, e);
            if (!e) bytes += static_cast<long long>(n);
        }
        return bytes;
    };
    const long long before = size();
    bool recorded;
    // What the program then shows: M's own comparison drawing, whole or still growing, or
    // the tray view's drawing of the tray.
    BITMAP* drawn = nullptr;
    std::unique_ptr<DrawJob> growing;
    if (mutate) {
        MutateIntoTray(trays[1], parent, 0, 0, EvenStrengths(2), kw_crt_source,
                       draw ? kProgramBudgetSeconds : 0, 32, {}, nullptr, &drawn, &growing);
        recorded = RecordMutation(store, 1, trays[1].plants, parent, 2);
    } else {
        std::vector<ChildOrigins> origins;
        BreedIntoTray(trays[1], parent, 0, 0, parent, 0, 0, {}, &origins);
        recorded = RecordBreeding(store, 1, trays[1].plants, parent, parent, origins);
    }
    if (draw && !drawn && !growing) {
        BITMAP* picture = create_bitmap(kGridWidth, kGridHeight);
        DrawAsTheTrayView(trays[1], picture);
        destroy_bitmap(picture);
    }
    if (drawn) destroy_bitmap(drawn);
    growing.reset();
    CloseHistoryStore(&store);
    const long long grown = recorded ? size() - before : -1;
    fs::remove_all(dir);
    return grown;
}

// The largest resident set of a child process doing the work, in megabytes.
double PeakMegabytes(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss / 1024.0;
}

void LongListRows(const Options& options) {
    const Plant parent = LongListingPlant(options.listed);
    printf("\na trunk listing %zu children: B of it with itself beside M of it at strength 2\n",
           options.listed);
    printf("%-10s %16s %18s %16s\n", "command", "making ms", "history bytes", "peak MB");
    for (bool mutate : {false, true}) {
        // Made, drawn and recorded as the program does, in a process of its own, over what
        // a process that does nothing holds after the runs before it.
        const double idle = PeakMegabytes([] {});
        const double peak = PeakMegabytes([&] { CommandOnLongList(mutate, parent, true); }) - idle;
        const long long grown = CommandOnLongList(mutate, parent, false);
        srand(3);
        const double ms = MedianMilliseconds(options.repeats, [&] {
            PlantTray tray(Plant::Blank);
            if (mutate) {
                MutateIntoTray(tray, parent, 0, 0, EvenStrengths(2), kw_crt_source, 0, 32);
            } else {
                BreedIntoTray(tray, parent, 0, 0, parent, 0, 0);
            }
        });
        printf("%-10s %16.1f %18lld %16.1f\n", mutate ? "M" : "B", ms, grown, peak);
    }
}

Options Parse(int argc, char** argv) {
    Options options;
    options.cache = std::string(argv[0]) + "-corpus.bin";
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg.rfind("--repeats=", 0) == 0) options.repeats = std::stoi(arg.substr(10));
        if (arg.rfind("--cache=", 0) == 0) options.cache = arg.substr(8);
        if (arg.rfind("--listed=", 0) == 0) options.listed = std::stoul(arg.substr(9));
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    const std::vector<CorpusTray> corpus = LoadOrBreedCorpus(options.cache);
    BITMAP* picture = create_bitmap(kGridWidth, kGridHeight);

    // The bushiest plant of every bred tray of the corpus, and a random plant.
    const CorpusTray* bushiestTray = nullptr;
    int bushiestCell = 0;
    uint64_t most = 0;
    for (const CorpusTray& entry : corpus) {
        if (entry.name.find("gen") == std::string::npos) continue;
        const std::vector<uint64_t> counts = TraySegmentCounts(entry.tray, kSelectionCap);
        const auto at = std::max_element(counts.begin(), counts.end());
        if (*at > most) {
            most = *at;
            bushiestTray = &entry;
            bushiestCell = static_cast<int>(at - counts.begin());
        }
    }
    srand(20261225);
    const Plant random;
    printf("mutants drawing a picture other than their parent's cell, of 69\n");
    printf("%-22s %8s %18s %16s %9s %9s %8s\n", "parent", "strength", "MutatePlant alone",
           "M (tray rule)", "remade:", "picture", "undrawn");
    printf("%-22s %8s %18s %16s %9s\n", "", "", "", "", "genome");
    if (bushiestTray) {
        const std::string name = "bushiest (" + bushiestTray->name + ")";
        printf("  (%s%llu segments in its cell)\n", most >= kSelectionCap ? "at least " : "",
               static_cast<unsigned long long>(most));
        PictureRow(name.c_str(), bushiestTray->tray.plants[bushiestCell], picture);
    }
    PictureRow("a random plant", random, picture);

    // Every corpus tray's bushiest plant and the random one: a tray drawn whole in time counts.
    std::vector<const Plant*> parents = {&random};
    for (const CorpusTray& entry : corpus)
        parents.push_back(&entry.tray.plants[Bushiest(entry.tray)]);
    printf(
        "\npixels a mutant of M differs from its parent in its cell, of the 6,084 inside the "
        "frame,\nover the bushiest plant of each corpus tray and a random plant\n");
    DifferenceRows(parents);

    LongListRows(options);

    printf("\nfrom Y to the drawn tray, median of %d runs: parents the two bushiest plants\n",
           options.repeats);
    printf("%-16s %12s %16s %8s\n", "tray", "B breed ms", "M strength 2 ms", "M / B");
    for (const CorpusTray& entry : corpus) {
        const int first = Bushiest(entry.tray);
        const int second = Bushiest(entry.tray, first);
        const Plant parent1 = entry.tray.plants[first];
        const Plant parent2 = entry.tray.plants[second];
        PlantTray tray(Plant::Blank);
        srand(3);
        const double breedMs = MedianMilliseconds(options.repeats, [&] {
            BreedIntoTray(tray, parent1, first % kColumns, first / kColumns, parent2,
                          second % kColumns, second / kColumns);
            DrawAsTheTrayView(tray, picture);
        });
        srand(3);
        // As the program shows it: the drawing the cells were compared in, when whole.
        const double mutateMs = MedianMilliseconds(options.repeats, [&] {
            BITMAP* drawn = nullptr;
            MutateIntoTray(tray, parent1, first % kColumns, first / kColumns, EvenStrengths(2),
                           kw_crt_source, kProgramBudgetSeconds, 32, {}, nullptr, &drawn);
            clear_bitmap(picture);
            if (drawn) {
                blit(drawn, picture, 0, 0, 0, 0, drawn->w, drawn->h);
                destroy_bitmap(drawn);
            } else {
                DrawAsTheTrayView(tray, picture);
            }
        });
        printf("%-16s %12.1f %16.1f %8.2f\n", entry.name.c_str(), breedMs, mutateMs,
               mutateMs / breedMs);
    }
    destroy_bitmap(picture);
    return 0;
}
END_OF_MAIN()
