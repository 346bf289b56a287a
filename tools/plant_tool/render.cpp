// The render subcommand: a tray at the program's scale or larger, or one plant at any size.
#include "render.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <numeric>

#include "cell_box.h"
#include "draw_job.h"
#include "enlarged_plant.h"
#include "fast_draw.h"
#include "output_file.h"
#include "plant_tray.h"
#include "png_writer.h"
#include "render_wait.h"
#include "tool_texts.h"
#include "tray_draw_job.h"
#include "tray_input.h"
#include "tray_layout.h"

// Cells larger than the program's, drawn one after another: the cell's root, trunk and
// thinnest branch all scale with the cell. Stops between or inside cells when the control
// says so; *done counts the finished cells.
static void DrawLargeCells(BITMAP* picture, const std::vector<Plant>& plants, int cellSize,
                           DrawControl* control, std::atomic<int>* done) {
    for (int row = 0; row < kRows; row++) {
        for (int column = 0; column < kColumns; column++) {
            // A stop returns with the clip still on the last cell and the picture unfinished, so
            // the caller has to throw it away.
            if (control && control->StopRequested()) return;
            const CellBox cell = CellAt(column, row, cellSize);
            // Branches may grow past their cell; the clip keeps them out of the neighbours.
            ClipToCell(picture, cell);
            // Plants lie row by row: with ten columns, column 3 of row 2 is plant 23.
            const Plant& plant = plants[column + row * kColumns];
            // The fast drawing is used only under a control, which it gets so that it can stop
            // inside a cell; plant.Draw gets none, so there a stop waits for the next cell.
            if (control && CanDrawFast(picture, kDrawDepth)) {
                DrawPlantFast(picture, plant, cell.rootX, cell.rootY, cell.trunkLength,
                              cell.minLength, kDrawDepth, control);
            } else {
                plant.Draw(picture, cell.rootX, cell.rootY, cell.trunkLength, cell.minLength,
                           kDrawDepth);
            }
            FrameCell(picture, cell);
            if (done) (*done)++;
        }
    }
    // Gives the whole picture back to later drawing; the corners are inclusive, hence the - 1.
    set_clip_rect(picture, 0, 0, picture->w - 1, picture->h - 1);
}

// The caller owns the bitmap. plants must hold a full tray, since the cells are looked up by
// position without a check.
BITMAP* RenderTray(const std::vector<Plant>& plants, int cellSize) {
    BITMAP* picture = create_bitmap(kColumns * cellSize, kRows * cellSize);
    if (!picture) return nullptr;
    // The program clears its tray picture before drawing the tray into it.
    clear_bitmap(picture);
    if (cellSize == kCellSize) {
        PlantTray tray(Plant::Blank);
        tray.plants = plants;
        tray.Draw(picture);
        return picture;
    }
    // Without a control the cells go through plant.Draw and nothing can stop them.
    DrawLargeCells(picture, plants, cellSize, nullptr, nullptr);
    return picture;
}

// One plant as the enlarged view draws it, grown with the picture's width, under a control
// when one is given.
static void DrawPlantInto(BITMAP* picture, const Plant& plant, DrawControl* control) {
    // The enlarged view's reset values, stored as floats and then truncated as it does; at
    // the screen's width the trunk and thinnest branch are exactly the view's own.
    const int width = picture->w, height = picture->h;
    // Only the width sets the scale: at twice the screen's width the trunk and the thinnest branch
    // double, while the height merely moves the root.
    const double scale = static_cast<double>(width) / kScreenWidth;
    const float rootX = static_cast<float>(width * kResetRootXFraction);
    const float rootY = static_cast<float>(height * kResetRootYFraction);
    const float length = static_cast<float>(kResetLength * scale);
    const float minLength = static_cast<float>(kEnlargedMinLength * scale);
    if (control && CanDrawFast(picture, kDrawDepth)) {
        DrawPlantFast(picture, plant, static_cast<int>(rootX), static_cast<int>(rootY),
                      static_cast<int>(length), minLength, kDrawDepth, control);
    } else {
        plant.Draw(picture, static_cast<int>(rootX), static_cast<int>(rootY),
                   static_cast<int>(length), minLength, kDrawDepth);
    }
}

BITMAP* RenderPlant(const Plant& plant, int width, int height) {
    BITMAP* picture = create_bitmap(width, height);
    if (!picture) return nullptr;
    // A new bitmap holds whatever was in its memory, so it is blackened first.
    clear_bitmap(picture);
    DrawPlantInto(picture, plant, nullptr);
    return picture;
}

// The requested picture drawn on a thread of its own, while this one shows its progress;
// null with *inTime false when the time limit ran out first.
static BITMAP* RenderWithin(const RenderRequest& request, const std::vector<Plant>& plants,
                            bool* inTime) {
    *inTime = true;
    if (!request.hasCell && request.cellSize == kCellSize) {
        // The program's own tray drawing, in the background.
        std::vector<int> cells(kPlantsPerTray);
        // Cells 0, 1, 2 and so on: the job is asked for the whole tray.
        std::iota(cells.begin(), cells.end(), 0);
        TrayDrawJob job(cells, plants, kToolColourDepth);
        if (!job.picture) return nullptr;
        *inTime = WaitForRender(
            job.Job(),
            [&] {
                // The share of finished cells, so 35 of 70 shows as 0.5.
                int done = 0;
                for (int i = 0; i < job.Count(); i++) done += job.Done(i);
                return static_cast<double>(done) / job.Count();
            },
            request.timeLimit, "render");
        if (!*inTime) return nullptr;
        // The caller gets a bitmap of its own to free, not the job's. If it cannot be made, null
        // goes back with *inTime still true, which RunRender reports as lack of memory.
        BITMAP* picture = create_bitmap(kGridWidth, kGridHeight);
        if (picture) blit(job.picture, picture, 0, 0, 0, 0, kGridWidth, kGridHeight);
        return picture;
    }
    // A whole tray follows the cell size, so 100 gives 1000 x 700; a single plant takes the size
    // asked for, or the screen's when none was.
    const int width = !request.hasCell  ? kColumns * request.cellSize
                      : request.hasSize ? request.width
                                        : kScreenWidth;
    const int height = !request.hasCell  ? kRows * request.cellSize
                       : request.hasSize ? request.height
                                         : kScreenHeight;
    BITMAP* picture = create_bitmap(width, height);
    if (!picture) return nullptr;
    clear_bitmap(picture);
    // Atomic because the drawing thread counts while this one reads. It and picture are declared
    // before the job, whose function holds references to them, so they outlive it.
    std::atomic<int> cellsDone{0};
    DrawJob job([&](DrawControl& control) {
        if (request.hasCell) {
            DrawPlantInto(picture, plants[request.column + request.row * kColumns], &control);
        } else {
            DrawLargeCells(picture, plants, request.cellSize, &control, &cellsDone);
        }
    });
    *inTime = WaitForRender(
        job,
        [&] {
            if (!request.hasCell) return static_cast<double>(cellsDone) / kPlantsPerTray;
            // While no tiles are counted the bar stays at 0 instead of dividing by zero.
            const int tiles = job.control.tiles;
            return tiles > 0 ? static_cast<double>(job.control.tilesDone) / tiles : 0.0;
        },
        request.timeLimit, "render");
    if (!*inTime) {
        destroy_bitmap(picture);
        return nullptr;
    }
    return picture;
}

// trays and pictures run in parallel, so there must be a picture entry for each tray; a null entry
// is skipped when copying. The drawing runs on the job's thread, which starts a TrayDrawJob for
// one tray at a time and polls it.
bool RenderTraysWithin(const std::vector<const std::vector<Plant>*>& trays,
                       const std::vector<BITMAP*>& pictures, double limitSeconds,
                       const char* subcommand) {
    std::vector<int> cells(kPlantsPerTray);
    std::iota(cells.begin(), cells.end(), 0);
    std::atomic<int> traysDone{0}, cellsDone{0};
    DrawJob job([&](DrawControl& control) {
        for (size_t t = 0; t < trays.size(); t++) {
            TrayDrawJob tray(cells, *trays[t], kToolColourDepth);
            for (;;) {
                // Waits a tenth of the bar's interval at a time, so the count stays fresh and a
                // stop is noticed soon.
                const bool ended = tray.Job().WaitFor(kProgressBarEverySeconds / 10);
                int done = 0;
                for (int i = 0; i < tray.Count(); i++) done += tray.Done(i);
                cellsDone = done;
                // Tested before the stop, so a tray that has just ended is still copied.
                if (ended) break;
                if (control.StopRequested()) return;
            }
            if (tray.picture && pictures[t])
                blit(tray.picture, pictures[t], 0, 0, 0, 0, kGridWidth, kGridHeight);
            // Cleared before traysDone rises; the other way round, the bar could briefly count
            // this tray twice.
            cellsDone = 0;
            traysDone++;
        }
    });
    return WaitForRender(
        job,
        [&] {
            // With two of ten trays done and 35 of 70 cells in the third, this is 2.5 / 10 = 0.25.
            // The max keeps an empty list from dividing by zero.
            return (traysDone + static_cast<double>(cellsDone) / kPlantsPerTray) /
                   std::max<size_t>(trays.size(), 1);
        },
        limitSeconds, subcommand);
}

int RunRender(const RenderRequest& request) {
    const TrayInput input = ReadTrayInput(request.file);
    if (!input.opened) {
        std::fprintf(stderr, "%s render: cannot read %s: %s\n", kToolName, request.file.c_str(),
                     input.reason.c_str());
        return 1;
    }
    if (!input.check.sound) {
        std::fprintf(stderr, "%s render: %s is %s\n", kToolName, request.file.c_str(),
                     DamageText(input.check).c_str());
        return 1;
    }
    // Settled before the drawing, so a refused output costs no rendering time.
    if (!CheckOutput(request.output, {request.file}, "the tray file", "render")) return 1;
    bool inTime = true;
    BITMAP* picture = RenderWithin(request, input.plants, &inTime);
    // Asked before the null test, because a render out of time returns null as well and would be
    // reported as lack of memory.
    if (!inTime) {
        std::fprintf(stderr,
                     "%s render: the drawing took longer than the time limit of %g s; %s"
                     " was not written\n",
                     kToolName, request.timeLimit, request.output.c_str());
        return 1;
    }
    if (!picture) {
        std::fprintf(stderr, "%s render: not enough memory for the picture\n", kToolName);
        return 1;
    }
    // SavePicture frees the picture whether or not the writing succeeds, so it must not be touched
    // afterwards.
    return SavePicture(picture, request.output, "render");
}
