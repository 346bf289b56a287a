// The export key: the plant on show written into Exports/ as a PNG, an SVG and its code.
#pragma once

#include <memory>
#include <string>

#include "pictures/plant_picture.h"
#include "plants/draw_job.h"
#include "plants/plant.h"

struct App;

// Exports are drawn at twice the screen's size, the enlarged view's geometry scaled with it.
constexpr int kExportWidth = 1600;
constexpr int kExportHeight = 1200;
// Beside Save/, in the folder the program works in; made on first use.
constexpr char kExportFolder[] = "Exports";

// What an export draws: the plant where the enlarged view's 800 x 600 shows it, and the
// name its files take (without the extension).
struct ExportRequest {
    Plant plant{Plant::Blank};
    PlantPlacement shown;
    std::string name;
};

// An export under way: drawn and written on a thread of its own, the message kept for the
// frame loop; names or why it failed.
struct PlantExport {
    std::string message;
    bool failed = false;
    // Last, so that its thread has ended before what it writes goes.
    std::unique_ptr<DrawJob> job;
};

// Starts the export of what is on show: the plant under the pointer in the tray view, or the
// enlarged or zoomed plant. One at a time; a second E meanwhile only says so.
void ExportShownPlant(App& app);

// The frame loop's part, once a pass: an export that has ended says what it wrote.
void FinishPlantExport(App& app);

// Draws and writes the three files of request into folder, on the calling thread; the
// message line's text, with *failed set when a file could not be written. control, when
// given, can stop the drawing, and nothing is written then.
std::string WritePlantExport(const ExportRequest& request, const std::string& folder,
                             DrawControl* control, bool* failed);
