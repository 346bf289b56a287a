// The export's drawing through the one plant drawing, in both formats, and its three files.
#include "shell/commands/plant_export.h"

#include <allegro.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <regex>

#include "codes/plant_code.h"
#include "files/atomic_file.h"
#include "files/file_replace.h"
#include "pictures/canvas.h"
#include "shell/action_text.h"
#include "shell/app.h"
#include "shell/machine/pointer.h"
#include "shell/message_line.h"
#include "shell/texts.h"
#include "trays/tray_layout.h"

namespace {

// "20261225-193012": the local time the export was asked for.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The names an export's files take, "tray3-4-2-20261225-193012-2.png", an album plant's
// "album-20261225-193012.png" and the like: only temporaries of these are ever removed from
// the export folder.
bool IsExportFileName(const std::string& name) {
    static const std::regex kExportName(
        "((ancestor-of-)?tray[0-9]-[0-9]-[0-9]|album)-[0-9]{8}-[0-9]{6}(-[0-9]+)?(-fit|-zoom)?"
        "\\.(png|svg|txt)");
    return std::regex_match(name, kExportName);
}

bool FileExists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

// An export renames its PNG last (WritePlantExport): the PNG's temporary file, left by an
// export killed before that, says the SVG and the code of its name are half an export.
void TakeBackHalfExports(const std::vector<std::string>& removedTemporaries) {
    for (const std::string& temporary : removedTemporaries) {
        const std::string stem = temporary.substr(0, temporary.rfind(".tmp"));
        const std::string png = ".png";
        if (stem.size() < png.size() ||
            stem.compare(stem.size() - png.size(), png.size(), png) != 0 || FileExists(stem))
            continue;
        const std::string base = stem.substr(0, stem.size() - png.size());
        unlink((base + ".svg").c_str());
        unlink((base + ".txt").c_str());
    }
}

// Held while an export writes into its folder: shared among exports, exclusive for the one
// that clears the folder of what a killed run left, so that no temporary file still being
// written by another copy of the program is taken for a leftover.
class ExportFolderLock {
public:
    explicit ExportFolderLock(const std::string& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0)
            TakeBackHalfExports(RemoveLeftTemporaries(folder, IsExportFileName, false));
        flock(fd_, LOCK_SH);
    }
    ~ExportFolderLock() {
        if (fd_ >= 0) close(fd_);
    }
    ExportFolderLock(const ExportFolderLock&) = delete;
    ExportFolderLock& operator=(const ExportFolderLock&) = delete;

private:
    int fd_;
};

// One picture of the plant at the export's size, in the format the name asks for, written
// whole into *temporary beside path.
bool DrawAndWrite(const Plant& plant, const PlantPlacement& at, const std::string& path,
                  DrawControl* control, bool* stopped, std::string* temporary, std::string* error) {
    std::unique_ptr<Canvas> picture = NewCanvasFor(path, kExportWidth, kExportHeight);
    if (!picture) {
        *error = "not enough memory";
        return false;
    }
    std::unique_ptr<PlantLayer> layer = picture->NewLayer(kExportWidth, kExportHeight);
    if (!layer) {
        *error = "not enough memory";
        return false;
    }
    if (!DrawPlacedPlant(layer->Target(), plant, at, control)) {
        *stopped = true;
        return false;
    }
    picture->Place(*layer, 0, 0);
    AtomicWrite how;
    how.keptTemporary = temporary;
    return WriteFileAtomically(
        path, [&](int fd, std::string* why) { return picture->Write(fd, why); }, error, how);
}

// Whether any file of the request's pictures would take a name already there.
bool NameTaken(const ExportRequest& request, const std::string& base) {
    for (const ExportKind kind : request.kinds) {
        const std::string name = base + ExportKindSuffix(kind);
        if (PathExists(name + ".png") || PathExists(name + ".svg") || PathExists(name + ".txt"))
            return true;
    }
    return false;
}

}  // namespace

const char* ExportKindSuffix(ExportKind kind) {
    switch (kind) {
        case ExportKind::Whole: return "";
        case ExportKind::Fit: return "-fit";
        case ExportKind::Zoom: return "-zoom";
    }
    return "";
}

// A fitted view says so here, and its export is fitted to the export's size by the same rule.
ExportKind ShownExportKind(const App& app) {
    if (app.mode == Zoomed) return ExportKind::Zoom;
    return app.mode == Enlarged && app.fitted ? ExportKind::Fit : ExportKind::Whole;
}

PlantPlacement ExportPlacement(const ExportRequest& request, ExportKind kind) {
    PlantPlacement at;
    // A plant whose extent cannot be bounded is drawn as the enlarged view first shows it,
    // as plant-tool render --fit draws it.
    if (kind == ExportKind::Fit && FitPlacement(request.plant, kExportWidth, kExportHeight,
                                                FitMargin(kExportWidth, kExportHeight), 1, &at))
        return at;
    if (kind == ExportKind::Fit) return EnlargedPlacement(kExportWidth, kExportHeight);
    return ScaledPlacement(request.shown, kExportWidth);
}

std::string WritePlantExport(const ExportRequest& request, const std::string& folder,
                             DrawControl* control, bool* failed) {
    *failed = false;
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        *failed = true;
        return std::string(kExportFailed) + folder + "/: " + std::strerror(errno);
    }
    const ExportFolderLock lock(folder);
    // Two exports within a second get names of their own.
    std::string base = folder + "/" + request.name;
    for (int n = 2; NameTaken(request, base); n++)
        base = folder + "/" + request.name + "-" + std::to_string(n);
    std::string error;
    bool stopped = false;
    // Each file is written whole under a temporary name, and none takes its own name before
    // all are whole. An export stopped or failed half-way takes back what it wrote: a picture
    // without the others is no export.
    struct File {
        std::string temporary, target;
        bool renamed;
    };
    std::vector<File> files;
    const auto takeBack = [&](const std::string& message) {
        for (const File& file : files)
            unlink((file.renamed ? file.target : file.temporary).c_str());
        *failed = true;
        return message;
    };
    const std::string code = PlantCode(request.plant) + "\n";
    for (const ExportKind kind : request.kinds) {
        const std::string name = base + ExportKindSuffix(kind);
        const PlantPlacement at = ExportPlacement(request, kind);
        for (const char* extension : {".png", ".svg"}) {
            std::string temporary;
            if (!DrawAndWrite(request.plant, at, name + extension, control, &stopped, &temporary,
                              &error))
                return takeBack(
                    stopped ? "" : std::string(kExportFailed) + name + extension + ": " + error);
            files.push_back({temporary, name + extension, false});
        }
        if (control && control->StopRequested()) return takeBack("");
        AtomicWrite how;
        std::string temporary;
        how.keptTemporary = &temporary;
        if (!WriteFileAtomically(name + ".txt", WritingBytes(code.data(), code.size()), &error,
                                 how)) {
            return takeBack(std::string(kExportFailed) + name + ".txt: " + error);
        }
        files.push_back({temporary, name + ".txt", false});
    }
    // The PNGs take their names last, so a PNG in the folder always has its SVG and code
    // beside it; a kill before that leaves the PNG's temporary file, by which the next export
    // knows the others for half an export and takes them back (TakeBackHalfExports).
    std::vector<File*> order;
    for (size_t i = 0; i < files.size(); i += 3)
        order.insert(order.end(), {&files[i + 1], &files[i + 2]});
    for (size_t i = 0; i < files.size(); i += 3) order.push_back(&files[i]);
    for (File* file : order) {
        if (!RenameOver(file->temporary, file->target, &error))
            return takeBack(std::string(kExportFailed) + file->target + ": " + error);
        file->renamed = true;
    }
    std::string message =
        std::string(kExported) + base + ExportKindSuffix(request.kinds[0]) + ".png, .svg and .txt";
    for (size_t k = 1; k < request.kinds.size(); k++)
        message += std::string(", and ") + ExportKindSuffix(request.kinds[k]);
    return message;
}

void ExportShownPlant(App& app) {
    // A second E stops the export under way; its files are not left half-written.
    if (app.plantExport && app.plantExport->job) {
        app.plantExport->job->Stop();
        ShowMessage(app, kExportStopped);
        return;
    }
    ExportRequest request;
    // The cell's plant and the cell the names give are one: a pointer just below the grid
    // names the bottom row, whose plant it exports.
    const PointerState pointer = ReadPointer();
    const Cell cell = app.mode == TrayView ? InGrid({pointer.x / kCellSize, pointer.y / kCellSize})
                                           : app.enlargedCell;
    if (app.mode == TrayView) {
        request.plant = app.trays[app.currentTray].GetPlant(cell.column, cell.row);
        request.shown = EnlargedPlacement(kEnlargedViewWidth, kEnlargedViewHeight);
        // A plant of a few lines is a speck at the enlarged view's size: the fitted picture
        // beside it shows it.
        request.kinds = {ExportKind::Whole, ExportKind::Fit};
    } else {
        request.plant = app.enlargedFrom != TrayView
                            ? app.enlargedPlant
                            : app.trays[app.currentTray].GetPlant(cell.column, cell.row);
        // Truncated as the view truncates them, so the export shows the same part.
        request.shown = app.zoom;
        request.shown.rootX = static_cast<float>(static_cast<int>(app.zoom.rootX));
        request.shown.rootY = static_cast<float>(static_cast<int>(app.zoom.rootY));
        request.shown.length = static_cast<float>(static_cast<int>(app.zoom.length));
        request.kinds = {ShownExportKind(app)};
    }
    const bool fromPedigree = app.enlargedFrom == Pedigree && app.mode != TrayView;
    const std::string where = fromPedigree ? "ancestor-of-tray" : "tray";
    request.name = where + std::to_string(app.currentTray) + "-" + std::to_string(cell.column) +
                   "-" + std::to_string(cell.row) + "-" + TimeStamp();
    // A plant of the album has no cell of its own.
    const bool fromAlbum = app.enlargedFrom == Album && app.mode != TrayView;
    if (fromAlbum) request.name = "album-" + TimeStamp();
    auto exporting = std::make_unique<PlantExport>();
    PlantExport* const out = exporting.get();
    exporting->job = std::make_unique<DrawJob>(nullptr, 1, [request, out](DrawJob& job) {
        out->message = WritePlantExport(request, kExportFolder, &job.Part(0).control, &out->failed);
        if (!job.Control().StopRequested()) job.Part(0).done.store(true);
    });
    app.plantExport = std::move(exporting);
    ShowMessage(app, kExporting);
    app.lastAction = fromAlbum ? ActionText(kActionExportedFromAlbum, app.enlargedHome.c_str())
                     : fromPedigree
                         ? ActionText(kActionExportedAncestor, app.enlargedHome.c_str())
                         : ActionText(kActionExported, app.currentTray, cell.column, cell.row);
}

void FinishPlantExport(App& app) {
    if (!app.plantExport || !app.plantExport->job || !app.plantExport->job->Ended()) return;
    const std::string message = app.plantExport->message;
    const bool failed = app.plantExport->failed;
    app.plantExport.reset();
    if (message.empty()) return;
    if (failed) {
        ShowWarning(app, message);
    } else {
        ShowMessage(app, message);
    }
}
