// Cells of a tray drawn on a thread of their own into a picture of their own.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "coverage_mask.h"
#include "draw_job.h"
#include "plant.h"
#include "reach_bounds.h"
#include "tray_layout.h"

struct BITMAP;

// A cell is drawn as tiles of this many to a side, so that a slow cell is shared out.
constexpr int kJobTilesAcross = 4;
constexpr int kJobTilesPerCell = kJobTilesAcross * kJobTilesAcross;
// Tiles are drawn in rounds: a tile that grows more segments than a round allows goes on in
// the next round, whose limit is kRoundGrowth times larger, and the last round has no limit.
// So a cell that never finishes holds up no other, at the cost of redrawing a few pixels.
constexpr long kFirstRoundSegments = 1L << 16;
constexpr long kRoundGrowth = 8;
constexpr int kLimitedRounds = 4;
// A job of a single cell (a paste) draws on at most this many threads, so that many cells
// pasted while they grow do not each start a thread per core.
constexpr int kSingleCellWorkers = 4;

class TrayDrawJob {
public:
    // Draws plants[i] into cell cells[i] (0 to 69, in reading order) of a new grid-sized
    // picture of the given colour depth, cleared to black, and frames each cell in white
    // once it is done: cell for cell what PlantTray::Draw draws.
    // The first round's segment limit may be set lower, so that small plants take several.
    TrayDrawJob(const std::vector<int>& cells, const std::vector<Plant>& plants, int colourDepth,
                long firstRoundSegments = kFirstRoundSegments);
    // Cancels the drawing before the picture goes.
    ~TrayDrawJob();
    TrayDrawJob(const TrayDrawJob&) = delete;
    TrayDrawJob& operator=(const TrayDrawJob&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }
    // The cell (0 to 69) that entry i draws.
    int Cell(int i) const { return entries_[i]->cell; }
    // True once entry i's cell is drawn and framed; its pixels in picture then stay as they are.
    bool Done(int i) const { return entries_[i]->done.load(std::memory_order_acquire); }
    // Stops the drawing of entry i for good: it is then never done.
    void Abandon(int i);
    bool Abandoned(int i) const { return entries_[i]->control.StopRequested(); }
    // Abandons every entry and waits for the drawing thread; Job().Cancel() does the same.
    void Cancel();
    DrawJob& Job() { return *job_; }

    // Null when there is no memory for it; the job then draws nothing.
    BITMAP* picture;

private:
    struct Entry {
        Entry(int index, const Plant& source) : cell(index), plant(source) {}
        int cell;
        Plant plant;
        PlantReach reach;
        DrawControl control;
        std::atomic<int> tilesLeft{kJobTilesPerCell};
        std::atomic<bool> done{false};
    };
    void Draw();
    // Draws one tile (0 to 15) of entry i with the given worker's mask; false when it ran out
    // of its round's segments.
    bool DrawTile(int i, int tile, CoverageMask* mask);

    std::vector<std::unique_ptr<Entry>> entries_;
    long firstRoundSegments_;
    std::unique_ptr<DrawJob> job_;
};
