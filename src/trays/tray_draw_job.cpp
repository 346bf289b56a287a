// The tray job's drawing thread: reach tables for every cell, then tiles in rounds of growing
// segment limits, on every core.
#include "tray_draw_job.h"

#include <allegro.h>

#include <algorithm>
#include <numeric>

#include "cell_box.h"
#include "fast_draw.h"
#include "parallel_for.h"
#include "plant_tray.h"

constexpr int kJobTileSize = kCellSize / kJobTilesAcross;

TrayDrawJob::TrayDrawJob(const std::vector<int>& cells, const std::vector<Plant>& plants,
                         int colourDepth, long firstRoundSegments)
    : picture(create_bitmap_ex(colourDepth, kGridWidth, kGridHeight)),
      firstRoundSegments_(firstRoundSegments) {
    if (picture) clear_bitmap(picture);
    for (size_t i = 0; i < cells.size() && i < plants.size(); i++) {
        entries_.push_back(std::make_unique<Entry>(cells[i], plants[i]));
    }
    job_ = std::make_unique<DrawJob>([this](DrawControl&) { Draw(); },
                                     [this] {
                                         for (auto& entry : entries_) entry->control.stop = true;
                                     });
}

TrayDrawJob::~TrayDrawJob() {
    Cancel();
    if (picture) destroy_bitmap(picture);
}

void TrayDrawJob::Abandon(int i) {
    entries_[i]->control.stop = true;
}

void TrayDrawJob::Cancel() {
    job_->Cancel();
}

bool TrayDrawJob::DrawTile(int i, int tile, CoverageMask* mask) {
    Entry& e = *entries_[i];
    const CellBox cell = CellAt(e.cell);
    const int left = cell.x + (tile % kJobTilesAcross) * kJobTileSize;
    const int top = cell.y + (tile / kJobTilesAcross) * kJobTileSize;
    return DrawPlantInClip(picture, e.plant, e.reach, cell.rootX, cell.rootY, cell.trunkLength,
                           cell.minLength, kDrawDepth,
                           {left, top, left + kJobTileSize, top + kJobTileSize}, mask, &e.control);
}

void TrayDrawJob::Draw() {
    if (!picture || entries_.empty()) return;
    const int count = Count();
    // Only a memory bitmap in solid drawing mode takes the fast path's tiles; anything else
    // is drawn cell by cell as PlantTray::Draw would, and cannot be stopped.
    if (!CanDrawFast(picture, kDrawDepth)) {
        for (auto& e : entries_) {
            if (e->control.StopRequested()) continue;
            DrawCell(picture, e->plant, e->cell % kColumns, e->cell / kColumns);
            e->done.store(true, std::memory_order_release);
        }
        set_clip_rect(picture, 0, 0, picture->w - 1, picture->h - 1);
        return;
    }
    const int workers = count == 1 ? std::min(kSingleCellWorkers, WorkerCount(kJobTilesPerCell))
                                   : WorkerCount(count * kJobTilesPerCell);
    ParallelFor(count, workers, [&](int, int i) {
        Entry& e = *entries_[i];
        ComputePlantReach(e.plant, kDrawDepth, kCellTrunkLength, kCellMinLength, &e.reach);
    });
    std::vector<CoverageMask> masks(workers);
    // Tile t of the list is tile t % 16 of entry t / 16: cells come in reading order.
    std::vector<int> pending(static_cast<size_t>(count) * kJobTilesPerCell);
    std::iota(pending.begin(), pending.end(), 0);
    long limit = firstRoundSegments_;
    for (int round = 0; !pending.empty(); round++) {
        const bool last = round >= kLimitedRounds;
        for (auto& e : entries_) e->control.segmentLimit = last ? 0 : limit;
        std::vector<char> again(pending.size(), 0);
        ParallelFor(static_cast<int>(pending.size()), workers, [&](int worker, int k) {
            const int i = pending[k] / kJobTilesPerCell;
            Entry& e = *entries_[i];
            if (e.control.StopRequested()) return;
            if (!DrawTile(i, pending[k] % kJobTilesPerCell, &masks[worker])) {
                // Out of segments: the next round takes it on; stopped: it is left for good.
                again[k] = !e.control.StopRequested();
                return;
            }
            if (--e.tilesLeft > 0) return;
            FrameCell(picture, CellAt(e.cell));
            e.done.store(true, std::memory_order_release);
        });
        std::vector<int> next;
        for (size_t k = 0; k < pending.size(); k++)
            if (again[k]) next.push_back(pending[k]);
        pending.swap(next);
        limit *= kRoundGrowth;
    }
}
