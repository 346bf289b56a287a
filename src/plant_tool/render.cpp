// The render subcommand: a tray at the program's scale or larger, or one plant at any size.
#include "plant_tool/render.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>

#include "pictures/canvas.h"
#include "pictures/plant_picture.h"
#include "pictures/png_writer.h"
#include "plant_tool/output_file.h"
#include "plant_tool/render_wait.h"
#include "plant_tool/shown_trays.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tool_texts.h"
#include "plant_tool/tray_input.h"
#include "plants/plant_draw_job.h"
#include "trays/tray_draw_job.h"
#include "trays/tray_layout.h"

namespace {

std::vector<int> AllCells() {
    std::vector<int> cells(kPlantsPerTray);
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

// The requested picture, in the output's format, drawn on a thread of its own while this one
// shows its progress; null with *inTime false when the time limit ran out first.
std::unique_ptr<Canvas> RenderWithin(const RenderRequest& request, const std::vector<Plant>& plants,
                                     bool* inTime) {
    *inTime = true;
    // At kCellSize a tray is the program's own tray picture; larger cells scale the root,
    // the trunk and the thinnest branch with the cell.
    const int width = request.hasCell ? (request.hasSize ? request.width : kEnlargedViewWidth)
                                      : kColumns * request.cellSize;
    const int height = request.hasCell ? (request.hasSize ? request.height : kEnlargedViewHeight)
                                       : kRows * request.cellSize;
    std::unique_ptr<Canvas> picture = NewCanvasFor(request.output, width, height);
    if (!picture) return nullptr;
    std::unique_ptr<PlantLayer> layer = picture->NewLayer(width, height);
    if (!layer) return nullptr;
    layer->lineWidth = request.lineWidth;
    std::unique_ptr<DrawJob> job;
    if (request.hasCell) {
        const Plant& plant = plants[request.column + request.row * kColumns];
        PlantPlacement at;
        if (!request.fit ||
            !FitPlacement(plant, width, height, FitMargin(width, height), request.lineWidth, &at))
            at = EnlargedPlacement(width, height);
        // On black, the root and the trunk truncated to whole pixels as every drawing has them.
        job = StartPlantDrawJob(plant, layer->Target(), static_cast<int>(at.rootX),
                                static_cast<int>(at.rootY), static_cast<int>(at.length),
                                at.minLength, kDrawDepth, request.lineWidth);
    } else {
        // The tray's cells in rounds, each cell a part of the job.
        layer->cellSize = request.cellSize;
        layer->cells = AllCells();
        job = StartTrayDrawJob({{layer->Target(), layer->cells, plants}}, request.cellSize,
                               kFirstRoundSegments, request.lineWidth);
    }
    *inTime = WaitForRender(
        *job, [&] { return job->DoneFraction(); }, request.timeLimit, "render");
    job.reset();
    if (!*inTime) return nullptr;
    picture->Place(*layer, 0, 0);
    return picture;
}

}  // namespace

bool RenderTraysWithin(const std::vector<const std::vector<Plant>*>& trays,
                       const std::vector<PlantLayer*>& layers, int cellSize, double limitSeconds,
                       const char* subcommand) {
    std::vector<TrayCells> cells;
    for (size_t t = 0; t < trays.size(); t++) {
        layers[t]->cellSize = cellSize;
        // A row of fewer plants, such as one album plant alone, takes the first cells.
        layers[t]->cells = AllCells();
        layers[t]->cells.resize(std::min(layers[t]->cells.size(), trays[t]->size()));
        cells.push_back({layers[t]->Target(), layers[t]->cells, *trays[t]});
    }
    const std::unique_ptr<DrawJob> job = StartTrayDrawJob(std::move(cells), cellSize);
    return WaitForRender(
        *job, [&] { return job->DoneFraction(); }, limitSeconds, subcommand);
}

int RunRender(const RenderRequest& request) {
    TrayInput input;
    if (!ReadShownWholeTray("render", request.file, &input)) return 1;
    if (!CheckOutput(request.output, {request.file}, "the tray file", "render")) return 1;
    bool inTime = true;
    std::unique_ptr<Canvas> picture = RenderWithin(request, input.plants, &inTime);
    if (!inTime)
        return SayOnStderr("render", kPastTimeLimit, request.timeLimit, request.output.c_str());
    if (!picture) return SayOnStderr("render", "%s", kNoMemoryForPicture);
    return SavePicture(*picture, request.output, "render");
}
