// Mutants of one plant into a tray: distinct genomes, then distinct cell pictures.
#include "trays/tray_mutation.h"

#include <allegro.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include "trays/cell_box.h"
#include "trays/tray_draw_job.h"

namespace {

using Clock = std::chrono::steady_clock;

// A mutant of the parent: its chromosomes are the parent's but for those in `changed`.
struct Mutant {
    Plant plant{Plant::Blank};
    ChromosomeSet changed;
};

// Two mutants of one parent are the same genome when they changed the same chromosomes in
// the same way; the chromosomes both kept, a long child list among them, need no comparing.
bool SameMutant(const Plant& a, const ChromosomeSet& aChanged, const Plant& b,
                const ChromosomeSet& bChanged) {
    if (aChanged != bChanged) return false;
    for (int i = 0; i < kChromosomeCount; i++)
        if (aChanged.test(i) && !(a.chromosomes[i] == b.chromosomes[i])) return false;
    return true;
}

// What each cell holds and what its mutant changed, and, while a cell is made again, its best
// candidate so far and how near the bar its picture came (below 0: none). No two of them are
// the same genome.
struct Cells {
    ChildSets parentSets;
    std::vector<Plant> plants;
    std::vector<ChromosomeSet> changed;
    std::vector<Mutant> best;
    std::vector<double> bestScore;
};

bool Held(const Cells& cells, int cell) {
    const Plant& plant = cells.plants[cell];
    const ChromosomeSet& changed = cells.changed[cell];
    for (int k = 0; k < kPlantsPerTray; k++) {
        if (k != cell && SameMutant(cells.plants[k], cells.changed[k], plant, changed)) return true;
        if (cells.bestScore[k] >= 0 &&
            SameMutant(cells.best[k].plant, cells.best[k].changed, plant, changed))
            return true;
    }
    return false;
}

// A mutant of parent at the strength into cell, made again while the tray already holds its
// genome.
void NewMutant(const Plant& parent, int strength, int stepUp, Cells& cells, int cell,
               RandomSource source, MutationTally* tally) {
    for (int attempt = 0; attempt < kDistinctGenomeAttempts; attempt++) {
        if (attempt > 0) tally->remadeForGenome++;
        cells.plants[cell] = MutatePlant(parent, strength, kCellDrawScale, source, stepUp,
                                         &cells.changed[cell], &cells.parentSets);
        if (!Held(cells, cell)) break;
    }
}

// Keeps what the cell holds as its best candidate; the cell is then to be made again.
void KeepAsBest(Cells& cells, int cell, double score) {
    cells.best[cell] = {std::move(cells.plants[cell]), cells.changed[cell]};
    cells.bestScore[cell] = score;
    // An empty change set is the parent's, which the tray holds anyway.
    cells.plants[cell] = Plant(Plant::Blank);
    cells.changed[cell].reset();
}

// Puts the cell's best candidate back; true when it had one.
bool Restore(Cells& cells, int cell) {
    if (cells.bestScore[cell] < 0) return false;
    cells.plants[cell] = std::move(cells.best[cell].plant);
    cells.changed[cell] = cells.best[cell].changed;
    cells.bestScore[cell] = -1;
    return true;
}

// How near the bar a difference comes: 1 or more clears it.
double SeenScore(const CellDifference& d) {
    const double byPixels = static_cast<double>(d.differing) / kLeastSeenPixels;
    const double byShare = d.lit > 0 ? 100.0 * d.differing / (kLeastSeenPercent * d.lit) : byPixels;
    return std::min(byPixels, byShare);
}

// Waits for the job until the deadline, or until the caller has had enough.
void WaitUntil(DrawJob& job, Clock::time_point deadline, const std::function<bool()>& enough) {
    for (;;) {
        if (enough && enough()) return;
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return;
        if (job.WaitFor(enough ? std::min(left, kEnoughPollSeconds) : left)) return;
    }
}

// Stops the job where it is and waits for its end: only its finished cells are final.
void Finish(DrawJob& job) {
    if (!job.Ended()) job.Stop();
    job.WaitFor(1e9);
}

// Draws cells of the tray into a picture of their own until the deadline, and no further.
std::unique_ptr<DrawJob> DrawCells(const std::vector<int>& cells, const Cells& made,
                                   int colourDepth, Clock::time_point deadline,
                                   const std::function<bool()>& enough) {
    std::vector<Plant> drawn;
    drawn.reserve(cells.size());
    for (int cell : cells) drawn.push_back(made.plants[cell]);
    std::unique_ptr<DrawJob> job = StartTrayDrawJob(cells, std::move(drawn), colourDepth);
    WaitUntil(*job, deadline, enough);
    Finish(*job);
    return job;
}

int StrengthOf(const std::vector<int>& strengths, int cell) {
    return cell < static_cast<int>(strengths.size()) ? strengths[cell] : kMinStrength;
}

}  // namespace

CellDifference CompareCells(BITMAP* a, int cellA, BITMAP* b, int cellB) {
    const int bytes = (bitmap_color_depth(a) + 7) / 8;
    assert(bytes == (bitmap_color_depth(b) + 7) / 8 && "cells compared at two colour depths");
    const CellBox boxA = CellAt(cellA), boxB = CellAt(cellB);
    // The frame is the same in every cell and no plant's.
    constexpr int kInside = kCellSize - 2;
    CellDifference difference;
    for (int y = 1; y <= kInside; y++) {
        const unsigned char* lineA = a->line[boxA.y + y] + (boxA.x + 1) * bytes;
        const unsigned char* lineB = b->line[boxB.y + y] + (boxB.x + 1) * bytes;
        for (int x = 0; x < kInside * bytes; x += bytes) {
            bool litA = false, litB = false, same = true;
            for (int i = 0; i < bytes; i++) {
                litA = litA || lineA[x + i] != 0;
                litB = litB || lineB[x + i] != 0;
                same = same && lineA[x + i] == lineB[x + i];
            }
            difference.differing += !same;
            difference.lit += litA || litB;
        }
    }
    return difference;
}

bool DiffersVisibly(const CellDifference& difference) {
    return SeenScore(difference) >= 1;
}

std::vector<int> EvenStrengths(int strength) {
    return std::vector<int>(kPlantsPerTray, strength);
}

std::vector<int> SweepStrengths() {
    std::vector<int> strengths(kPlantsPerTray);
    for (int k = 0; k < kPlantsPerTray; k++) strengths[k] = k / kColumns + 1;
    return strengths;
}

void MutateIntoTray(PlantTray& tray, Plant parent, int column, int row,
                    const std::vector<int>& strengths, RandomSource source, double seconds,
                    int colourDepth, const Progress& progress, MutationTally* tally, BITMAP** drawn,
                    std::unique_ptr<DrawJob>* growing, const std::function<bool()>& enough) {
    MutationTally own;
    if (!tally) tally = &own;
    *tally = MutationTally();
    if (drawn) *drawn = nullptr;
    if (growing) growing->reset();
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(seconds, 0.0)));
    column = std::clamp(column, 0, kColumns - 1);
    row = std::clamp(row, 0, kRows - 1);
    const int parentCell = column + row * kColumns;
    // A slot with no changes yet stands for the parent, and no mutant is the same as it; only
    // the parent's own cell holds a copy of it.
    Cells made;
    made.parentSets = ChildSetsOf(parent);
    made.plants.assign(kPlantsPerTray, Plant(Plant::Blank));
    made.plants[parentCell] = parent;
    made.changed.assign(kPlantsPerTray, ChromosomeSet());
    made.best.resize(kPlantsPerTray);
    made.bestScore.assign(kPlantsPerTray, -1);
    for (int k = 0; k < kPlantsPerTray; k++) {
        if (k != parentCell) NewMutant(parent, StrengthOf(strengths, k), 0, made, k, source, tally);
        if (progress) progress(k);
    }
    auto intoTray = [&] { tray.plants = std::move(made.plants); };
    // No time to draw: nothing can be compared.
    if (seconds <= 0) {
        tally->undrawn = kPlantsPerTray - 1;
        intoTray();
        return;
    }

    std::vector<int> cells;
    for (int k = 0; k < kPlantsPerTray; k++) cells.push_back(k);
    std::unique_ptr<DrawJob> first = StartTrayDrawJob(cells, made.plants, colourDepth);
    WaitUntil(*first, deadline, enough);
    BITMAP* picture = first->Picture();
    // Without the parent's own cell there is nothing to compare with: the drawing of the
    // tray as it is goes on for the caller who takes it.
    if (!picture || !first->PartDone(parentCell)) {
        tally->undrawn = kPlantsPerTray - 1;
        intoTray();
        if (growing && picture && !first->Ended()) *growing = std::move(first);
        return;
    }
    Finish(*first);
    // The first drawing keeps the parent's picture and becomes the whole tray's: later ones
    // draw only what was remade, and a remade cell is copied into it when it shows more than
    // the best candidate before it. A cell that never clears the bar keeps its best one.
    std::unique_ptr<DrawJob> later;
    DrawJob* job = first.get();
    for (int round = 0;; round++) {
        const bool last = round + 1 >= kPictureRounds;
        std::vector<int> again;
        for (size_t i = 0; i < cells.size(); i++) {
            const int k = cells[i];
            if (k == parentCell) continue;
            if (!job->PartDone(static_cast<int>(i))) {
                // Not drawn in time: a remade cell goes back to the candidate its pixels show.
                if (!Restore(made, k)) tally->undrawn++;
                continue;
            }
            const double score = SeenScore(CompareCells(job->Picture(), k, picture, parentCell));
            if (score > made.bestScore[k]) {
                if (job != first.get()) {
                    const CellBox box = CellAt(k);
                    blit(job->Picture(), picture, box.x, box.y, box.x, box.y, kCellSize, kCellSize);
                }
                if (score >= 1) continue;
                if (!last) KeepAsBest(made, k, score);
            } else if (last) {
                Restore(made, k);
            }
            again.push_back(k);
        }
        if (again.empty() || last) {
            tally->likeParent = static_cast<int>(again.size());
            break;
        }
        // Small changes that keep failing give way to bigger ones: each round costs a drawing,
        // so the steps grow fast.
        const int stepUp = std::min(kStepUpsPerRound * (round + 1), kGreatestStepUp);
        for (int k : again) {
            tally->remadeForPicture++;
            NewMutant(parent, StrengthOf(strengths, k), stepUp, made, k, source, tally);
        }
        later = DrawCells(again, made, colourDepth, deadline, enough);
        if (!later->Picture()) {
            for (int k : again) Restore(made, k);
            break;
        }
        job = later.get();
        cells = again;
    }
    intoTray();
    if (drawn && tally->undrawn == 0) *drawn = first->TakePicture();
}
