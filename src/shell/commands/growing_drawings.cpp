// Starting drawings with a budget, showing their progress pass by pass, and stopping them.
#include "shell/commands/growing_drawings.h"

#include <allegro.h>

#include <algorithm>
#include <numeric>

#include "pictures/plant_picture.h"
#include "plants/growing_copy.h"
#include "plants/plant_draw_job.h"
#include "shell/app.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/progress_painters.h"
#include "shell/modes.h"
#include "trays/cell_box.h"
#include "trays/tray_draw_job.h"

namespace {

using Clock = std::chrono::steady_clock;

bool ShowsTray(const App& app) {
    return ViewIsTray(app.mode);
}

// The right and bottom edges lie one past the cell's last pixel, so code using Allegro's inclusive
// rect and rectfill has to subtract one.
ClipRect CellArea(int cell) {
    const CellBox box = CellAt(cell);
    return {box.x, box.y, box.x + box.size, box.y + box.size};
}

// Brings entry i of the job into trayImage: the whole cell once it is done, otherwise its
// frame and the final pixels drawn so far. True once the cell is in for good.
bool ShowCell(App& app, GrowingCells& growing, int i) {
    const ClipRect box = CellArea(growing.cells[i]);
    // Copying the whole cell also wipes the white frame that earlier passes drew around it.
    if (growing.job->PartDone(i)) {
        blit(growing.job->Picture(), app.trayImage, box.left, box.top, box.left, box.top, kCellSize,
             kCellSize);
        return true;
    }
    // rect includes both corners, hence the -1. The copy below starts one pixel further in on each
    // side, so growing pixels never overwrite the frame.
    rect(app.trayImage, box.left, box.top, box.right - 1, box.bottom - 1, kColourWhite);
    CopyGrowingPixels(growing.job->Picture(), app.trayImage,
                      {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
    return false;
}

// True when the job has nothing more to bring into trayImage.
bool ShowCells(App& app, GrowingCells& growing, bool* changed) {
    // A stopped part does not count as left, so a job whose remaining cells were all replaced by
    // pastes reports that it is through. changed is only ever set here, never cleared, so a caller
    // can gather it over several jobs.
    bool left = false;
    for (int i = 0; i < growing.job->Parts(); i++) {
        if (growing.shown[i] || growing.job->PartStopped(i)) continue;
        growing.shown[i] = ShowCell(app, growing, i);
        left = left || !growing.shown[i];
        *changed = true;
    }
    return !left;
}

// The returned reference points into app.drawings.cells and holds only until that vector next
// grows or shrinks. The job's Picture() may be null, which the caller has to test before showing
// anything.
GrowingCells& StartCells(App& app, const std::vector<int>& cells, std::vector<Plant> plants) {
    GrowingCells growing;
    growing.job = StartTrayDrawJob(cells, std::move(plants), bitmap_color_depth(app.trayImage));
    growing.cells = cells;
    growing.shown.assign(cells.size(), false);
    app.drawings.cells.push_back(std::move(growing));
    return app.drawings.cells.back();
}

double TrayBudget(App& app) {
    // A default time_point means no deadline is set. With the deadline 70 ms after start-up began,
    // a call at 40 ms gets 0.03 s, while a call at 65 ms has 0.005 s left and is raised to 0.015
    // s, as is one that comes too late.
    Clock::time_point& first = app.drawings.firstFrameDeadline;
    if (first == Clock::time_point{}) return app.drawings.budgetSeconds;
    const double left = std::chrono::duration<double>(first - Clock::now()).count();
    // Cleared on first use, so each later tray drawing gets the ordinary budget.
    first = Clock::time_point{};
    return std::max(left, kLeastDrawBudgetSeconds);
}

}  // namespace

bool WaitWithin(DrawJob& job, double budget, const std::function<void()>& progress) {
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(budget));
    BeginKeyWait();
    bool ended = false;
    for (;;) {
        // The job is waited on before the clock is read, so even a zero budget gives it one look.
        // progress runs before the exit test, so parts finished during the last look are still
        // reported.
        ended = job.WaitFor(kProgressPollSeconds);
        if (progress) progress();
        if (ended || Clock::now() >= deadline || EscapeWanted()) break;
    }
    // Every way out of the loop is a break, which keeps this call paired with BeginKeyWait.
    EndKeyWait();
    return ended;
}

void DrawCurrentTray(App& app, const std::function<void()>& meanwhile) {
    app.drawings.cells.clear();
    const auto runMeanwhile = [&] {
        if (meanwhile) meanwhile();
    };
    if (ShowKeptTrayPicture(app)) return runMeanwhile();
    const std::vector<Plant>& plants = app.trays[app.currentTray].plants;
    // A tray short of plants draws nothing, as PlantTray::Draw does.
    if (plants.size() < kPlantsPerTray) {
        // The caller's work is still owed when there is nothing to draw.
        runMeanwhile();
        return ForgetTrayImage(app);
    }
    std::vector<int> cells(kPlantsPerTray);
    std::iota(cells.begin(), cells.end(), 0);
    // A copy, kept to tell below whether the caller's work changed the tray while the threads
    // drew.
    const std::vector<Plant> drawn(plants.begin(), plants.begin() + kPlantsPerTray);
    // growing is used again after meanwhile has run, so meanwhile must not replace the cell
    // drawings while leaving the plants as they were.
    GrowingCells& growing = StartCells(app, cells, drawn);
    if (!growing.job->Picture()) {
        // No memory for a picture of its own: the tray is drawn in place, as it always was,
        // once the caller's work may have changed it.
        app.drawings.cells.clear();
        runMeanwhile();
        app.trays[app.currentTray].Draw(app.trayImage);
        return ForgetTrayImage(app);
    }
    BeginTrayImage(app);
    // The threads draw while this one does the caller's work, such as writing a step or
    // opening the history, which may restore the tray to a later state: then it starts over.
    runMeanwhile();
    // The restart passes no meanwhile, so the caller's work runs only once, and it begins by
    // dropping this outdated job.
    if (!std::equal(drawn.begin(), drawn.end(), app.trays[app.currentTray].plants.begin(),
                    app.trays[app.currentTray].plants.end()))
        return DrawCurrentTray(app);
    // Counted from here: the caller's work is not the drawing's.
    const double budget = TrayBudget(app);
    int painted = 0;
    WaitWithin(*growing.job, budget, [&] {
        // Stops at the first unfinished cell to keep reading order: with cells 0, 1 and 3 done,
        // painted stays at 2, and cell 3 is filled only after cell 2.
        while (painted < kPlantsPerTray && growing.job->PartDone(painted))
            PaintFinishedCell(painted++);
    });
    bool changed = false;
    if (ShowCells(app, growing, &changed)) app.drawings.cells.clear();
    KeepWholeTrayImage(app);
}

// Takes over the job, which must have a picture and exactly kPlantsPerTray parts, because cells
// and shown are sized and numbered to match.
void GrowCurrentTray(App& app, std::unique_ptr<DrawJob> job) {
    app.drawings.cells.clear();
    // An unfinished cell receives only its frame and final pixels, so without clearing, the
    // previous tray would show through the gaps.
    clear_bitmap(app.trayImage);
    GrowingCells growing;
    growing.job = std::move(job);
    growing.cells.resize(kPlantsPerTray);
    std::iota(growing.cells.begin(), growing.cells.end(), 0);
    growing.shown.assign(kPlantsPerTray, false);
    app.drawings.cells.push_back(std::move(growing));
    BeginTrayImage(app);
    bool changed = false;
    if (ShowCells(app, app.drawings.cells.back(), &changed)) app.drawings.cells.clear();
    KeepWholeTrayImage(app);
    blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
}

void DrawPastedCell(App& app, Cell cell, const Plant& plant) {
    const int index = cell.column + cell.row * kColumns;
    // Without this an earlier job still drawing the same cell would later copy its old plant over
    // the pasted one. Cells already shown need no stop, since ShowCells does not copy them again.
    for (GrowingCells& growing : app.drawings.cells)
        for (int i = 0; i < growing.job->Parts(); i++)
            if (growing.cells[i] == index && !growing.shown[i]) growing.job->StopPart(i);
    ChangeTrayImageCell(app, index, plant);
    GrowingCells& growing = StartCells(app, {index}, {plant});
    if (!growing.job->Picture()) {
        // Only the job just added goes; the tray's other cells may still be growing in the jobs
        // before it.
        app.drawings.cells.pop_back();
        DrawCell(app.trayImage, plant, cell.column, cell.row);
        return KeepWholeTrayImage(app);
    }
    WaitWithin(*growing.job, app.drawings.budgetSeconds);
    bool changed = false;
    if (ShowCells(app, growing, &changed)) app.drawings.cells.pop_back();
    KeepWholeTrayImage(app);
}

void DrawEnlarged(App& app, const Plant& plant, const PlantPlacement& at, int tileSize) {
    app.drawings.enlarged.reset();
    // Each value loses its fraction, towards zero.
    const int x = static_cast<int>(at.rootX), y = static_cast<int>(at.rootY);
    const int length = static_cast<int>(at.length);
    std::unique_ptr<DrawJob> job =
        StartPlantDrawJob(plant, app.view->w, app.view->h, bitmap_color_depth(app.view), x, y,
                          length, at.minLength, kDrawDepth, 1, tileSize);
    // Without a picture to draw on, the plant is drawn straight into view, and this call lasts
    // until that is complete, whatever the budget.
    if (!job->Picture()) {
        job.reset();
        plant.Draw(app.view, x, y, length, at.minLength, kDrawDepth);
        return;
    }
    WaitWithin(*job, app.drawings.budgetSeconds);
    if (job->Finished()) {
        blit(job->Picture(), app.view, 0, 0, 0, 0, app.view->w, app.view->h);
        return;
    }
    // Shows what is ready now; keeping the job lets ShowGrowingDrawings add the rest in later
    // passes.
    CopyGrowingPixels(job->Picture(), app.view, {0, 0, app.view->w, app.view->h});
    app.drawings.enlarged = std::move(job);
}

void StopEnlargedDrawing(App& app) {
    app.drawings.enlarged.reset();
}

bool ShowGrowingDrawings(App& app) {
    GrowingDrawings& drawings = app.drawings;
    bool changed = false;
    for (size_t k = 0; k < drawings.cells.size();) {
        if (ShowCells(app, drawings.cells[k], &changed)) {
            // Erasing moves the next job into place k, so k advances only when the job stays.
            drawings.cells.erase(drawings.cells.begin() + k);
        } else {
            k++;
        }
    }
    KeepWholeTrayImage(app);
    const bool trayShown = ShowsTray(app);
    // trayImage is brought up to date in every mode, but view is overwritten only while it shows
    // the tray; otherwise the tray would cover the enlarged plant.
    if (changed && trayShown) blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
    DrawJob* enlarged = drawings.enlarged.get();
    const bool enlargedShown = app.mode == Enlarged || app.mode == Zoomed;
    if (!enlarged || !enlargedShown) return changed && trayShown;
    if (enlarged->Finished()) {
        blit(enlarged->Picture(), app.view, 0, 0, 0, 0, app.view->w, app.view->h);
        // Dropping the finished job also ends its mark and the copying on each pass.
        drawings.enlarged.reset();
    } else {
        CopyGrowingPixels(enlarged->Picture(), app.view, {0, 0, app.view->w, app.view->h});
    }
    return true;
}

void MarkGrowingDrawings(App& app) {
    const int colour = makecol(kGrowingMarkRed, kGrowingMarkGreen, kGrowingMarkBlue);
    auto mark = [&](int right, int top) {
        // rectfill includes both corners. For right 100 and top 0 the square covers x 93 to 97 and
        // y 2 to 6, which is 5 by 5 pixels with columns 98 and 99 left free. It goes into buffer,
        // so trayImage and view never contain a mark.
        rectfill(app.buffer, right - kGrowingMarkInset - kGrowingMarkSize, top + kGrowingMarkInset,
                 right - kGrowingMarkInset - 1, top + kGrowingMarkInset + kGrowingMarkSize - 1,
                 colour);
    };
    if (app.mode == Enlarged || app.mode == Zoomed) {
        if (app.drawings.enlarged) mark(app.buffer->w, 0);
        return;
    }
    if (!ShowsTray(app)) return;
    for (GrowingCells& growing : app.drawings.cells) {
        for (int i = 0; i < growing.job->Parts(); i++) {
            // The same test as in ShowCells, so a mark disappears once its cell is in for good or
            // its part is stopped.
            if (growing.shown[i] || growing.job->PartStopped(i)) continue;
            const ClipRect box = CellArea(growing.cells[i]);
            mark(box.right, box.top);
        }
    }
}

void StopAllDrawings(App& app) {
    for (GrowingCells& growing : app.drawings.cells) growing.job->Stop();
    // enlarged is empty unless an unfinished enlarged drawing was kept, whereas each entry in
    // cells is added with its job.
    if (app.drawings.enlarged) app.drawings.enlarged->Stop();
    // An export under way is dropped whole, as a second E drops it.
    if (app.plantExport && app.plantExport->job) app.plantExport->job->Stop();
}
