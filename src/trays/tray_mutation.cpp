// Mutants of one plant into a tray: distinct genomes, then distinct cell pictures.
#include "trays/tray_mutation.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "trays/cell_box.h"
#include "trays/tray_draw_job.h"

namespace {

using Clock = std::chrono::steady_clock;

bool SameCellPicture(BITMAP* a, int ax, int ay, BITMAP* b, int bx, int by) {
    const int bytes = kCellSize * ((bitmap_color_depth(a) + 7) / 8);
    const int offsetA = ax * ((bitmap_color_depth(a) + 7) / 8);
    const int offsetB = bx * ((bitmap_color_depth(b) + 7) / 8);
    for (int y = 0; y < kCellSize; y++)
        if (std::memcmp(a->line[ay + y] + offsetA, b->line[by + y] + offsetB, bytes) != 0)
            return false;
    return true;
}

// A mutant of parent at the strength, made again while the tray already holds its genome.
Plant NewMutant(const Plant& parent, int strength, const std::vector<Plant>& plants, int cell,
                RandomSource source, MutationTally* tally) {
    Plant mutant(Plant::Blank);
    for (int attempt = 0; attempt < kDistinctGenomeAttempts; attempt++) {
        if (attempt > 0) tally->remadeForGenome++;
        mutant = MutatePlant(parent, strength, kCellDrawScale, source);
        bool held = false;
        for (int k = 0; k < kPlantsPerTray && !held; k++) held = k != cell && plants[k] == mutant;
        if (!held) break;
    }
    return mutant;
}

// Draws cells of the tray into a picture of their own until the deadline; the job stops
// there, and only its finished cells are final.
std::unique_ptr<DrawJob> DrawCells(const std::vector<int>& cells, const std::vector<Plant>& plants,
                                   int colourDepth, Clock::time_point deadline) {
    std::vector<Plant> drawn;
    drawn.reserve(cells.size());
    for (int cell : cells) drawn.push_back(plants[cell]);
    std::unique_ptr<DrawJob> job = StartTrayDrawJob(cells, drawn, colourDepth);
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (!job->WaitFor(std::max(left, 0.0))) job->Stop();
    job->WaitFor(1e9);
    return job;
}

int StrengthOf(const std::vector<int>& strengths, int cell) {
    return cell < static_cast<int>(strengths.size()) ? strengths[cell] : kMinStrength;
}

}  // namespace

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
                    int colourDepth, const Progress& progress, MutationTally* tally,
                    BITMAP** drawn) {
    MutationTally own;
    if (!tally) tally = &own;
    *tally = MutationTally();
    if (drawn) *drawn = nullptr;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(seconds, 0.0)));
    column = std::clamp(column, 0, kColumns - 1);
    row = std::clamp(row, 0, kRows - 1);
    const int parentCell = column + row * kColumns;
    // Every slot holds the parent until its mutant is made: the parent is in the tray
    // anyway, so no mutant equal to it can slip in.
    std::vector<Plant> plants(kPlantsPerTray, parent);
    for (int k = 0; k < kPlantsPerTray; k++) {
        if (k != parentCell) {
            plants[k] = NewMutant(parent, StrengthOf(strengths, k), plants, k, source, tally);
        }
        if (progress) progress(k);
    }

    std::vector<int> cells;
    for (int k = 0; k < kPlantsPerTray; k++) cells.push_back(k);
    std::unique_ptr<DrawJob> first = DrawCells(cells, plants, colourDepth, deadline);
    BITMAP* picture = first->Picture();
    const CellBox home = CellAt(column, row);
    // Without the parent's own cell there is nothing to compare with.
    if (!picture || !first->PartDone(parentCell)) {
        tally->undrawn = kPlantsPerTray - 1;
        tray.plants = std::move(plants);
        return;
    }
    // The first drawing keeps the parent's picture and becomes the whole tray's: later ones
    // draw only what was remade, and their cells are copied into it.
    std::unique_ptr<DrawJob> later;
    DrawJob* job = first.get();
    bool whole = true;
    for (int round = 0;; round++) {
        if (job != first.get()) {
            for (size_t i = 0; i < cells.size(); i++) {
                if (!job->PartDone(static_cast<int>(i))) continue;
                const CellBox box = CellAt(cells[i]);
                blit(job->Picture(), picture, box.x, box.y, box.x, box.y, kCellSize, kCellSize);
            }
        }
        std::vector<int> again;
        for (size_t i = 0; i < cells.size(); i++) {
            const int k = cells[i];
            if (k == parentCell) continue;
            if (!job->PartDone(static_cast<int>(i))) {
                tally->undrawn++;
                continue;
            }
            const CellBox box = CellAt(k);
            if (SameCellPicture(job->Picture(), box.x, box.y, picture, home.x, home.y))
                again.push_back(k);
        }
        if (again.empty() || round + 1 >= kPictureRounds) {
            tally->likeParent = static_cast<int>(again.size());
            break;
        }
        for (int k : again) {
            tally->remadeForPicture++;
            plants[k] = NewMutant(parent, StrengthOf(strengths, k), plants, k, source, tally);
        }
        later = DrawCells(again, plants, colourDepth, deadline);
        if (!later->Picture()) {
            whole = false;
            break;
        }
        job = later.get();
        cells = again;
    }
    tray.plants = std::move(plants);
    if (drawn && whole && tally->undrawn == 0) *drawn = first->TakePicture();
}
