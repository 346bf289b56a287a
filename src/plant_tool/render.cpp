// The render subcommand: a tray at the program's scale or larger, or one plant at any size.
#include "plant_tool/render.h"

#include <allegro.h>

#include <cstdio>
#include <memory>
#include <numeric>

#include "pictures/canvas.h"
#include "pictures/png_writer.h"
#include "plant_tool/output_file.h"
#include "plant_tool/plant_fit.h"
#include "plant_tool/render_wait.h"
#include "plant_tool/shown_trays.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tool_texts.h"
#include "plant_tool/tray_input.h"
#include "plants/draw_job.h"
#include "plants/enlarged_plant.h"
#include "plants/fast_draw.h"
#include "trays/tray_drawing.h"
#include "trays/tray_layout.h"

namespace {

std::vector<int> AllCells() {
    std::vector<int> cells(kPlantsPerTray);
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

// One plant on black into the layer, its root, trunk and thinnest branch as given.
std::unique_ptr<DrawJob> StartPlant(const Plant& plant, const PlantLayer& layer, PlantPlacement at,
                                    int lineWidth) {
    return std::make_unique<DrawJob>(nullptr, 1, [&plant, &layer, at, lineWidth](DrawJob& job) {
        DrawPart& part = job.Part(0);
        if (DrawPlantFast(layer.Target(), plant, at.rootX, at.rootY, at.length, at.minLength,
                          kDrawDepth, &part.control, lineWidth))
            part.done.store(true, std::memory_order_release);
    });
}

// Where the enlarged view puts a plant, grown with the picture's width.
PlantPlacement EnlargedPlacement(int width, int height) {
    // The enlarged view's reset values, stored as floats and then truncated as it does; at
    // the screen's width the trunk and thinnest branch are exactly the view's own.
    const double scale = static_cast<double>(width) / kEnlargedViewWidth;
    const float rootX = static_cast<float>(width * kResetRootXFraction);
    const float rootY = static_cast<float>(height * kResetRootYFraction);
    const float length = static_cast<float>(kResetLength * scale);
    const float minLength = static_cast<float>(kEnlargedMinLength * scale);
    return {static_cast<int>(rootX), static_cast<int>(rootY), static_cast<int>(length), minLength};
}

// The tray's cells into the layer, in rounds, each cell a part of the job.
std::unique_ptr<DrawJob> StartTray(const std::vector<Plant>& plants, PlantLayer* layer,
                                   int cellSize, int lineWidth) {
    layer->cellSize = cellSize;
    layer->cells = AllCells();
    return std::make_unique<DrawJob>(
        nullptr, kPlantsPerTray, [&plants, layer, lineWidth](DrawJob& job) {
            DrawTrayCells(layer->Target(), layer->cellSize, layer->cells, plants, &job.Part(0),
                          kFirstRoundSegments, {}, lineWidth);
        });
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
            !FitPlant(plant, width, height, FitMargin(width, height), request.lineWidth, &at))
            at = EnlargedPlacement(width, height);
        job = StartPlant(plant, *layer, at, request.lineWidth);
    } else {
        job = StartTray(plants, layer.get(), request.cellSize, request.lineWidth);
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
    for (PlantLayer* layer : layers) {
        layer->cellSize = cellSize;
        layer->cells = AllCells();
    }
    DrawJob job(nullptr, static_cast<int>(trays.size()) * kPlantsPerTray, [&](DrawJob& self) {
        for (size_t t = 0; t < trays.size() && !self.Control().StopRequested(); t++)
            DrawTrayCells(layers[t]->Target(), cellSize, layers[t]->cells, *trays[t],
                          &self.Part(t * kPlantsPerTray), kFirstRoundSegments);
    });
    return WaitForRender(
        job, [&] { return job.DoneFraction(); }, limitSeconds, subcommand);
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
