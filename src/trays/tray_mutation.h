// A mutation as the program makes it: a tray of distinct mutants of one plant, the plant put back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "plants/draw_job.h"
#include "plants/mutation.h"
#include "plants/progress.h"
#include "trays/plant_tray.h"
#include "trays/tray_layout.h"

struct BITMAP;

// Expression is judged as a cell draws its plant.
constexpr DrawScale kCellDrawScale{kCellTrunkLength, kCellMinLength, kDrawDepth};

// A mutant whose genome the tray holds already is made again, up to this many times; one that
// draws too little of its own is made again in up to this many rounds of drawing, each round
// kStepUpsPerRound step-ups higher (plants/mutation.h) until the greatest.
constexpr int kDistinctGenomeAttempts = 16;
constexpr int kPictureRounds = 12;
constexpr int kStepUpsPerRound = 2;
constexpr double kEnoughPollSeconds = 0.002;

// A mutant is seen to differ from its parent when its cell holds at least kLeastSeenPixels
// pixels other than the parent's cell, and at least kLeastSeenPercent in 100 of the pixels
// either of them lights: a few pixels of rounding, or one tip among thousands, is no change.
constexpr int kLeastSeenPixels = 8;
constexpr int kLeastSeenPercent = 2;

// How the pictures of two cells differ within their frames: the pixels of another value,
// and the pixels either lights (not black).
struct CellDifference {
    int differing = 0;
    int lit = 0;
};
CellDifference CompareCells(BITMAP* a, int cellA, BITMAP* b, int cellB);
bool DiffersVisibly(const CellDifference& difference);

// The strength of every cell: all at one strength (M), or row r at r + 1 (W, the sweep).
std::vector<int> EvenStrengths(int strength);
std::vector<int> SweepStrengths();

// What the tray's making met, for the benchmark and the tests.
struct MutationTally {
    // Mutants made again for a genome the tray held, and for a picture too like the parent's.
    int remadeForGenome = 0;
    int remadeForPicture = 0;
    // Mutants left too like the parent's picture after the last round (the bound reached),
    // and cells not drawn within the time given (never compared).
    int likeParent = 0;
    int undrawn = 0;
};

// Replaces the plants of tray with mutants of parent, cell k at strengths[k], and puts
// parent back at its cell, reporting step k once cell k holds its first plant. The mutants
// are all distinct genomes, none the parent's; the tray is then drawn, at colourDepth, by
// the one tray drawing and each mutant that does not differ visibly from the parent's cell
// is made again, for at most `seconds` of drawing. Every random number comes from source. The
// parent is a copy, so it may come from this very tray. With drawn given, *drawn is that drawing of
// the tray when every cell was drawn in time (800 x 560, exactly what DrawTrayCells draws on
// black), for the caller to show and destroy; null otherwise. With growing given, a drawing
// whose parent's cell was not done in time, so that nothing was compared, is handed over
// still drawing (part k cell k of the tray as it is now), for the caller to show as it
// grows; null otherwise. While a drawing is waited for, enough (when given) is asked every
// kEnoughPollSeconds: once it says so, the waits end as they would at the end of `seconds`.
void MutateIntoTray(PlantTray& tray, Plant parent, int column, int row,
                    const std::vector<int>& strengths, RandomSource source, double seconds,
                    int colourDepth, const Progress& progress = {}, MutationTally* tally = nullptr,
                    BITMAP** drawn = nullptr, std::unique_ptr<DrawJob>* growing = nullptr,
                    const std::function<bool()>& enough = {});
