// The export key: the plant on show written into Exports/ as a PNG, an SVG and its code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pictures/plant_picture.h"
#include "plants/draw_job.h"
#include "plants/plant.h"

struct App;

// Exports are drawn at twice the screen's size, the enlarged view's geometry scaled with it.
constexpr int kExportWidth = 1600;
constexpr int kExportHeight = 1200;
// Beside Save/, in the folder the program works in; made on first use.
constexpr char kExportFolder[] = "Exports";

// What an export shows, which its file names tell: the whole plant as the enlarged view
// first shows it, the plant fitted to the picture, or the part a zoom shows.
enum class ExportKind { Whole, Fit, Zoom };

// The part of the file names that tells the kind: "", "-fit" or "-zoom".
const char* ExportKindSuffix(ExportKind kind);

// The kind of picture E writes in the view on show (the tray view's second picture aside).
ExportKind ShownExportKind(const App& app);

// What an export draws: the plant where the enlarged view's 800 x 600 shows it, the name its
// files take (before the kind's suffix and the extension), and the pictures it writes, each
// three files of its own: the tray view's E writes the whole plant and the plant fitted.
struct ExportRequest {
    Plant plant{Plant::Blank};
    PlantPlacement shown;
    std::string name;
    std::vector<ExportKind> kinds{ExportKind::Whole};
};

// Where an export's picture of that kind draws the request's plant: the shown placement grown
// to the export's size, or fitted to that size as plant-tool render --fit fits a plant.
PlantPlacement ExportPlacement(const ExportRequest& request, ExportKind kind);

// An export under way: drawn and written on a thread of its own, the message kept for the
// frame loop; names or why it failed.
struct PlantExport {
    std::string message;
    bool failed = false;
    // Last, so that its thread has ended before what it writes goes.
    std::unique_ptr<DrawJob> job;
};

// Starts the export of what is on show: the plant under the pointer in the tray view (as the
// enlarged view shows it, and fitted beside it), or the enlarged or zoomed plant. One at a time; a
// second E meanwhile only says so.
void ExportShownPlant(App& app);

// The frame loop's part, once a pass: an export that has ended says what it wrote.
void FinishPlantExport(App& app);

// Draws and writes the three files of request into folder, on the calling thread; the
// message line's text, with *failed set when a file could not be written. control, when
// given, can stop the drawing, and nothing is written then.
std::string WritePlantExport(const ExportRequest& request, const std::string& folder,
                             DrawControl* control, bool* failed);
