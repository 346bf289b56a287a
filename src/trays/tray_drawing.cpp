// The tray's cells on every drawing thread: reach tables per cell, then tiles in rounds.
#include "trays/tray_drawing.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <numeric>

#include "plants/coverage_mask.h"
#include "plants/fast_draw.h"
#include "plants/parallel_for.h"
#include "plants/reach_bounds.h"
#include "plants/segment_sink.h"
#include "trays/cell_box.h"

namespace {

// Reach tables are large (a third of a megabyte a plant), so the tables of finished drawings
// are kept for the next: a tray redrawn takes no fresh memory. Any thread may take and give.
class ReachTables {
public:
    std::vector<std::unique_ptr<PlantReach>> Take(size_t count) {
        std::vector<std::unique_ptr<PlantReach>> taken;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            while (taken.size() < count && !free_.empty()) {
                taken.push_back(std::move(free_.back()));
                free_.pop_back();
            }
        }
        while (taken.size() < count) taken.push_back(std::make_unique<PlantReach>());
        return taken;
    }
    void Give(std::vector<std::unique_ptr<PlantReach>>* tables) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& table : *tables) free_.push_back(std::move(table));
        tables->clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<PlantReach>> free_;
};

ReachTables& KeptReachTables() {
    // Never destroyed, like the pool whose threads use it.
    static ReachTables* const tables = new ReachTables;
    return *tables;
}

void DrawCellsOneByOne(BITMAP* target, int cellSize, const std::vector<int>& cells,
                       const std::vector<Plant>& plants, int count, DrawPart* parts,
                       const Progress& report, int lineWidth) {
    for (int k = 0; k < count; k++) {
        if (parts[k].control.StopRequested()) continue;
        const CellBox cell = CellAt(cells[k] % kColumns, cells[k] / kColumns, cellSize);
        ClipToCell(target, cell);
        plants[k].Draw(target, cell.rootX, cell.rootY, cell.trunkLength, cell.minLength, kDrawDepth,
                       lineWidth);
        FrameCell(target, cell);
        parts[k].done.store(true, std::memory_order_release);
        if (report) report(k);
    }
    set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
}

}  // namespace

void DrawTrayCells(const DrawTarget& to, int cellSize, const std::vector<int>& cells,
                   const std::vector<Plant>& plants, DrawPart* parts, long firstRoundSegments,
                   const Progress& report, int lineWidth) {
    const int count = static_cast<int>(std::min(cells.size(), plants.size()));
    if (count == 0 || cellSize <= 0) return;
    std::unique_ptr<DrawPart[]> ownParts;
    if (!parts) {
        ownParts = std::make_unique<DrawPart[]>(count);
        parts = ownParts.get();
    }
    static_assert(kDrawDepth <= kMaxSinkDepth, "a sink holds every level of a tray's plants");
    BITMAP* const target = to.bitmap;
    if (target) set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
    // Only a memory bitmap in solid drawing mode takes the fast path's tiles; anything else
    // is drawn cell by cell as DrawCell would, and cannot be stopped inside a cell.
    if (target && (!CanDrawFast(target, kDrawDepth) || !is_memory_bitmap(target))) {
        DrawCellsOneByOne(target, cellSize, cells, plants, count, parts, report, lineWidth);
        return;
    }
    const int across = (cellSize + kCellTileSize - 1) / kCellTileSize;
    const int tilesPerCell = across * across;
    const int workers = count == 1 ? std::min(kSingleCellWorkers, WorkerCount(tilesPerCell))
                                   : WorkerCount(count * tilesPerCell);
    std::vector<std::unique_ptr<PlantReach>> reach = KeptReachTables().Take(count);
    std::vector<CellBox> boxes(count);
    ParallelFor(count, workers, [&](int, int k) {
        boxes[k] = CellAt(cells[k] % kColumns, cells[k] / kColumns, cellSize);
        if (parts[k].control.StopRequested()) return;
        ComputePlantReach(plants[k], kDrawDepth, boxes[k].trunkLength, boxes[k].minLength,
                          reach[k].get());
    });
    std::vector<std::atomic<int>> tilesLeft(count);
    for (auto& left : tilesLeft) left = tilesPerCell;
    int reported = 0;
    // Only the calling thread reports: it is the one that may paint the screen.
    auto reportDone = [&] {
        while (reported < count &&
               (parts[reported].Done() || parts[reported].control.StopRequested())) {
            if (report && parts[reported].Done()) report(reported);
            reported++;
        }
    };
    const ClipRect bitmapArea =
        target ? ClipRect{0, 0, target->w, target->h} : ClipRect{0, 0, to.width, to.height};
    // Tile t of the list is tile t % tilesPerCell of cell t / tilesPerCell: cells in order.
    std::vector<int> pending(static_cast<size_t>(count) * tilesPerCell);
    std::iota(pending.begin(), pending.end(), 0);
    long limit = firstRoundSegments;
    for (int round = 0; !pending.empty(); round++) {
        const bool last = limit <= 0 || round >= kLimitedRounds;
        for (int k = 0; k < count; k++) parts[k].control.segmentLimit = last ? 0 : limit;
        std::vector<char> again(pending.size(), 0);
        ParallelFor(static_cast<int>(pending.size()), workers, [&](int worker, int item) {
            const int k = pending[item] / tilesPerCell, tile = pending[item] % tilesPerCell;
            DrawPart& part = parts[k];
            if (part.control.StopRequested()) return;
            const CellBox& cell = boxes[k];
            const int left = cell.x + tile % across * kCellTileSize;
            const int top = cell.y + tile / across * kCellTileSize;
            const ClipRect clip{
                std::max(left, bitmapArea.left), std::max(top, bitmapArea.top),
                std::min({left + kCellTileSize, cell.x + cell.size, bitmapArea.right}),
                std::min({top + kCellTileSize, cell.y + cell.size, bitmapArea.bottom})};
            // Each thread keeps its mask from tile to tile, so its storage is made once.
            thread_local CoverageMask mask;
            DrawTarget cellTarget = to;
            cellTarget.group = k;
            if (!DrawPlantInClip(cellTarget, plants[k], *reach[k], cell.rootX, cell.rootY,
                                 cell.trunkLength, cell.minLength, kDrawDepth, clip, &mask,
                                 &part.control, lineWidth)) {
                // Out of segments: the next round takes it on; stopped: it is left for good.
                again[item] = !part.control.StopRequested();
            } else if (--tilesLeft[k] == 0) {
                // No thread draws into a finished cell, so its frame may go in now.
                if (target) FrameCell(target, cell);
                part.done.store(true, std::memory_order_release);
            }
            if (worker == 0) reportDone();
        });
        std::vector<int> next;
        for (size_t item = 0; item < pending.size(); item++)
            if (again[item]) next.push_back(pending[item]);
        pending.swap(next);
        limit *= kRoundGrowth;
    }
    reportDone();
    KeptReachTables().Give(&reach);
}
