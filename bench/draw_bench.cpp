// Times the fast drawing against the plain recursion on the corpus, side by side.
#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_corpus.h"
#include "median_time.h"
#include "pictures/pedigree_picture.h"
#include "pictures/plant_picture.h"
#include "plain_budget.h"
#include "plants/fast_draw.h"
#include "plants/length_count.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts for the plain recursion's estimates stop here per plant.
constexpr uint64_t kEstimateCap = uint64_t{1} << 29;

// The enlarged view, and the view after a click on (400, 420) in it: magnification 160.
constexpr int kEnlargedX = 400, kEnlargedY = 450, kEnlargedLength = 60;
// The length is 60 * 160 = 9600. The plant's base lies 30 pixels below the click, which becomes
// 4800, so y = 5020 puts the clicked point at (320, 220).
constexpr int kZoomedX = 320, kZoomedY = 5020, kZoomedLength = 9600;
// The count and both drawings take this same limit, so that the segment numbers and pixels can be
// compared.
constexpr float kViewMinLength = 1.5f;

// The budget is in seconds and applies to each plain drawing separately, so a tray can use it
// three times: once whole and once in each view.
struct Options {
    double budget = 3.0;
    int repeats = 5;
    std::string cache;
    // Only trays whose name holds this text, when given.
    std::string only;
};

// Compares four bytes per pixel, which holds for 32-bit bitmaps, and expects b to be at least as
// large as a.
bool SamePixels(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; y++)
        if (std::memcmp(a->line[y], b->line[y], a->w * 4) != 0) return false;
    return true;
}

// Three significant digits: the cap of 536870912 prints as ">=5.37e+08".
std::string Count(uint64_t n, bool capped) {
    char text[32];
    snprintf(text, sizeof text, "%s%.3g", capped ? ">=" : "", static_cast<double>(n));
    return text;
}

// The pixel verdict is shown just for a finished plain run, since a stopped one leaves a partial
// picture.
void Report(const std::string& tray, const char* view, uint64_t segments, bool capped,
            double fastMs, const BudgetedRun& plain, bool same) {
    const double plainMs = plain.seconds * 1000;
    char plainText[64], ratioText[64];
    if (plain.finished) {
        snprintf(plainText, sizeof plainText, "%.1f ms", plainMs);
        snprintf(ratioText, sizeof ratioText, "%.0fx", plainMs / fastMs);
    } else {
        // The rest of the drawing would go at least as fast per segment as its start did.
        const double estimate = plainMs * static_cast<double>(segments) / plain.segments;
        // If 3 s drew 1 million of 50 million segments, the estimate is 150 s. When the count is
        // capped the estimate is itself a lower bound, hence its own ">=".
        snprintf(plainText, sizeof plainText, ">=%.1f s (est %s%.0f s)", plainMs / 1000,
                 capped ? ">=" : "", estimate / 1000);
        snprintf(ratioText, sizeof ratioText, ">=%.0fx (est %s%.0fx)", plainMs / fastMs,
                 capped ? ">=" : "", estimate / fastMs);
    }
    printf("%-16s %-9s %12s %10.2f  %-28s %-24s %s\n", tray.c_str(), view,
           Count(segments, capped).c_str(), fastMs, plainText, ratioText,
           plain.finished ? (same ? "same pixels" : "PIXELS DIFFER") : "");
    // A row can take seconds to measure, so it is flushed at once to show progress even through a
    // pipe.
    fflush(stdout);
}

// The view drawn in the program's tiles for it, and beside it in the tiles other drawings
// use, so a change of tile size shows as two figures of one run.
void ViewRow(const std::string& name, const char* view, const Plant& plant, int x, int y,
             int length, int tileSize, BITMAP* fast, BITMAP* plain, const Options& options) {
    const uint64_t segments =
        CountSegmentsByLength(plant, length, kViewMinLength, kDrawDepth, kEstimateCap);
    const auto timeTiles = [&](int tiles) {
        return MedianMilliseconds(options.repeats, [&] {
            clear_bitmap(fast);
            DrawPlantFast(fast, plant, x, y, length, kViewMinLength, kDrawDepth, nullptr, 1, tiles);
        });
    };
    const double defaultTilesMs = timeTiles(kViewTileSize);
    const double fastMs = timeTiles(tileSize);
    printf("%-16s %-9s %12s %10.2f  in tiles of %d; below in tiles of %d\n", name.c_str(), view, "",
           defaultTilesMs, kViewTileSize, tileSize);
    clear_bitmap(plain);
    const BudgetedRun run =
        DrawPlainWithin(plain, plant, x, y, length, kViewMinLength, kDrawDepth, options.budget);
    Report(name, view, segments, segments >= kEstimateCap, fastMs, run, SamePixels(fast, plain));
}

Options Parse(int argc, char** argv) {
    Options options;
    options.cache = std::string(argv[0]) + "-corpus.bin";
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // Each substr offset is the length of its prefix, 9 for "--budget=". Arguments that match
        // no prefix are ignored.
        if (arg.rfind("--budget=", 0) == 0) options.budget = std::stod(arg.substr(9));
        if (arg.rfind("--repeats=", 0) == 0) options.repeats = std::stoi(arg.substr(10));
        if (arg.rfind("--cache=", 0) == 0) options.cache = arg.substr(8);
        if (arg.rfind("--only=", 0) == 0) options.only = arg.substr(7);
    }
    return options;
}

}  // namespace

// The pedigree screen's picture of a full tree whose places hold the tray's plants in turn,
// as the screen draws it and with provenance: fast path only, every place a tray cell.
void PedigreeRow(const CorpusTray& entry, const Options& options, BITMAP* picture) {
    std::vector<PedigreeNode> tree(PedigreePlaces(kPedigreeGenerations));
    for (size_t place = 0; place < tree.size(); place++) {
        tree[place].present = true;
        tree[place].bred = true;
        tree[place].plant = entry.tray.plants[place % entry.tray.plants.size()];
    }
    for (const bool provenance : {false, true}) {
        PedigreeLayout layout;
        layout.provenance = provenance;
        const double ms = MedianMilliseconds(options.repeats, [&] {
            clear_bitmap(picture);
            DrawPedigree(picture, tree, layout);
        });
        printf("%-16s %-9s %12s %10.1f\n", entry.name.c_str(),
               provenance ? "pedigree+" : "pedigree", "", ms);
    }
}

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    const std::vector<CorpusTray> corpus = LoadOrBreedCorpus(options.cache);
    BITMAP* fast = create_bitmap(800, 600);
    BITMAP* plain = create_bitmap(800, 600);
    printf("fast: median of %d runs; plain recursion: one run, stopped after %.1f s\n",
           options.repeats, options.budget);
    printf("%-16s %-9s %12s %10s  %-28s %-24s\n", "tray", "view", "segments", "fast ms", "plain",
           "plain / fast");
    for (const CorpusTray& entry : corpus) {
        if (entry.name.find(options.only) == std::string::npos) continue;
        const std::vector<uint64_t> counts = TraySegmentCounts(entry.tray, kEstimateCap);
        uint64_t total = 0;
        for (uint64_t n : counts) total += n;
        const bool capped = *std::max_element(counts.begin(), counts.end()) >= kEstimateCap;
        const double fastMs = MedianMilliseconds(options.repeats, [&] {
            clear_bitmap(fast);
            entry.tray.Draw(fast);
        });
        clear_bitmap(plain);
        const BudgetedRun run = DrawTrayPlainWithin(plain, entry.tray, options.budget);
        Report(entry.name, "tray", total, capped, fastMs, run, SamePixels(fast, plain));

        PedigreeRow(entry, options, fast);

        const Plant& bushiest =
            entry.tray.plants[std::max_element(counts.begin(), counts.end()) - counts.begin()];
        ViewRow(entry.name, "enlarged", bushiest, kEnlargedX, kEnlargedY, kEnlargedLength,
                kEnlargedTileSize, fast, plain, options);
        ViewRow(entry.name, "zoom 160", bushiest, kZoomedX, kZoomedY, kZoomedLength,
                kZoomedTileSize, fast, plain, options);
    }
    destroy_bitmap(fast);
    destroy_bitmap(plain);
    return 0;
}
END_OF_MAIN()
