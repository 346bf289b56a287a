// The render subcommand: a tray at the program's scale or larger, or one plant at any size.
#include "plant_tool/render.h"

#include <allegro.h>

#include <cstdio>
#include <memory>
#include <numeric>

#include "plant_tool/output_file.h"
#include "plant_tool/plant_fit.h"
#include "plant_tool/png_writer.h"
#include "plant_tool/render_wait.h"
#include "plant_tool/tool_texts.h"
#include "plant_tool/tray_input.h"
#include "plants/draw_job.h"
#include "plants/enlarged_plant.h"
#include "plants/plant_draw_job.h"
#include "trays/tray_draw_job.h"
#include "trays/tray_drawing.h"
#include "trays/tray_layout.h"

namespace {

std::vector<int> AllCells() {
    std::vector<int> cells(kPlantsPerTray);
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

// One plant on black as the enlarged view draws it, grown with the picture's width.
std::unique_ptr<DrawJob> StartEnlargedPlant(const Plant& plant, int width, int height,
                                            int lineWidth) {
    // The enlarged view's reset values, stored as floats and then truncated as it does; at
    // the screen's width the trunk and thinnest branch are exactly the view's own.
    const double scale = static_cast<double>(width) / kEnlargedViewWidth;
    const float rootX = static_cast<float>(width * kResetRootXFraction);
    const float rootY = static_cast<float>(height * kResetRootYFraction);
    const float length = static_cast<float>(kResetLength * scale);
    const float minLength = static_cast<float>(kEnlargedMinLength * scale);
    return StartPlantDrawJob(plant, width, height, kToolColourDepth, static_cast<int>(rootX),
                             static_cast<int>(rootY), static_cast<int>(length), minLength,
                             kDrawDepth, lineWidth);
}

// The requested picture drawn on a thread of its own, while this one shows its progress;
// null with *inTime false when the time limit ran out first.
BITMAP* RenderWithin(const RenderRequest& request, const std::vector<Plant>& plants, bool* inTime) {
    *inTime = true;
    std::unique_ptr<DrawJob> job;
    const int width = request.hasSize ? request.width : kEnlargedViewWidth;
    const int height = request.hasSize ? request.height : kEnlargedViewHeight;
    const Plant& plant = plants[request.column + request.row * kColumns];
    PlantPlacement fit;
    if (request.hasCell && request.fit &&
        FitPlant(plant, width, height, FitMargin(width, height), request.lineWidth, &fit)) {
        job = StartPlantDrawJob(plant, width, height, kToolColourDepth, fit.rootX, fit.rootY,
                                fit.length, fit.minLength, kDrawDepth, request.lineWidth);
    } else if (request.hasCell) {
        job = StartEnlargedPlant(plant, width, height, request.lineWidth);
    } else {
        // At kCellSize this is the program's own tray picture; larger cells scale the root,
        // the trunk and the thinnest branch with the cell.
        job = StartTrayDrawJob(AllCells(), plants, kToolColourDepth, request.cellSize,
                               kFirstRoundSegments, request.lineWidth);
    }
    if (!job->Picture()) return nullptr;
    *inTime = WaitForRender(
        *job, [&] { return job->DoneFraction(); }, request.timeLimit, "render");
    return *inTime ? job->TakePicture() : nullptr;
}

}  // namespace

bool RenderTraysWithin(const std::vector<const std::vector<Plant>*>& trays,
                       const std::vector<BITMAP*>& pictures, int cellSize, double limitSeconds,
                       const char* subcommand) {
    const std::vector<int> cells = AllCells();
    DrawJob job(nullptr, static_cast<int>(trays.size()) * kPlantsPerTray, [&](DrawJob& self) {
        for (size_t t = 0; t < trays.size() && !self.Control().StopRequested(); t++)
            DrawTrayCells(pictures[t], cellSize, cells, *trays[t], &self.Part(t * kPlantsPerTray),
                          kFirstRoundSegments);
    });
    return WaitForRender(
        job, [&] { return job.DoneFraction(); }, limitSeconds, subcommand);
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
    if (!CheckOutput(request.output, {request.file}, "the tray file", "render")) return 1;
    bool inTime = true;
    BITMAP* picture = RenderWithin(request, input.plants, &inTime);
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
    return SavePicture(picture, request.output, "render");
}
