// Reading a Save folder's history without changing it: its steps, and a plant's family tree.
#include "plant_tool/history_list.h"

#include <allegro.h>

#include <cstdio>
#include <ctime>

#include "files/file_replace.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "history/pedigree.h"
#include "history/pedigree_homes.h"
#include "pictures/canvas.h"
#include "pictures/pedigree_picture.h"
#include "pictures/png_writer.h"
#include "plant_tool/history_copy.h"
#include "plant_tool/output_file.h"
#include "plant_tool/save_files.h"
#include "plant_tool/step_origins.h"
#include "plant_tool/text_columns.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tool_texts.h"
#include "trays/tray_layout.h"

// Answers two commands from a Save folder's history: a table of its steps on standard output, and
// a family tree as a picture file. Both start with OpenSaveHistory, which reports its own failure,
// so the caller only returns 1. Each then loads what it needs from the store into vectors and
// closes the store before it formats or draws. The HistoryCopy is declared ahead of the store, so
// the private folder is removed after the store is destroyed.
bool OpenSaveHistory(const char* command, const std::string& directory, HistoryStore* store,
                     HistoryCopy* copy) {
    if (PathExists(directory) && !IsDirectory(directory)) {
        // Most often the history file itself: its folder is what is meant.
        const size_t slash = directory.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : directory.substr(0, slash);
        // Without a slash, npos + 1 wraps to 0 and the whole name is compared. "saves/History.db"
        // gives the folder "saves", a bare "History.db" gives ".".
        const bool history = directory.substr(slash + 1) == "History.db";
        SayOnStderr(command, "%s is a file, not a Save folder%s", directory.c_str(),
                    history ? (" (its folder is " + folder + ")").c_str() : "");
        return false;
    }
    if (OpenHistoryToRead(HistoryPath(directory), store, copy)) return true;
    SayOnStderr(command, "%s holds no readable history: %s", directory.c_str(),
                store->error.c_str());
    return false;
}

// Falls back to the bare number of seconds when the time has no local calendar form or its text
// does not fit.
std::string TimeText(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts;
    char text[32];
    if (!localtime_r(&t, &parts) || !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts))
        return std::to_string(seconds);
    return text;
}

namespace {

std::string CellsText(const std::vector<int>& cells) {
    // Only the count is compared, which means the whole tray as long as no cell is listed twice.
    if (cells.size() == kPlantsPerTray) return "all cells";
    std::string text = cells.size() == 1 ? "cell" : "cells";
    // Cells are numbered row by row, so with ten columns cell 24 prints as "4,2": 24 % 10 is the
    // column, 24 / 10 the row.
    for (int cell : cells)
        text += " " + std::to_string(cell % kColumns) + "," + std::to_string(cell / kColumns);
    return text;
}

// Being the first state shows only on a step that is done; for an undone or dropped one that mark
// takes precedence.
const char* StateText(const StepSummary& step) {
    switch (step.state) {
        case StepState::Done: return step.first ? "first state" : "";
        case StepState::Undone: return "undone";
        case StepState::Dropped: return "undone, dropped";
    }
    return "";
}

// A list of more cells widens only its own line.
constexpr size_t kCellsColumnMost = 24;
// sizeof counts the closing zero too, so 10 - 1 leaves the 9 letters. A longer kind name would
// have to take this one's place.
constexpr size_t kLongestStepKind = sizeof "randomise" - 1;

}  // namespace

int RunHistory(const HistoryRequest& request) {
    HistoryCopy copy;
    HistoryStore store;
    if (!OpenSaveHistory("history", request.directory, &store, &copy)) return 1;
    std::vector<StepSummary> steps;
    std::vector<std::string> skipped;
    if (!ListSteps(store, &steps, &skipped)) {
        SayOnStderr("history", "%s: cannot read its steps: %s",
                    HistoryPath(request.directory).c_str(), store.error.c_str());
        CloseHistoryStore(&store);
        return 1;
    }
    // The steps are in memory now, and nothing below needs the store.
    CloseHistoryStore(&store);
    // The program works past such rows too; each is named once, and the rest listed.
    for (const std::string& s : skipped)
        SayOnStderr("history", "%s: left out %s", HistoryPath(request.directory).c_str(),
                    s.c_str());
    // Runs parallel to steps: origins[i] belongs to steps[i].
    const std::vector<std::string> origins = StepOrigins(steps);
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < steps.size(); i++) {
        const StepSummary& s = steps[i];
        // An album step names its entry where a tray's step names its cells.
        const bool album = IsAlbumStep(s.kind);
        // The seven texts stand in the order of the seven columns handed to FormatColumns, so a
        // column added or moved here must be added or moved there.
        rows.push_back({std::to_string(s.id), TimeText(s.time), StepKindName(s.kind),
                        album ? std::string("album") : "tray " + std::to_string(s.tray),
                        album ? origins[i] : CellsText(s.cells), album ? "" : origins[i],
                        StateText(s)});
    }
    const Column number{true}, word{}, cells{false, kCellsColumnMost};
    // Wide enough for every kind, so the columns after it stand where they always have.
    const Column kind{false, 0, kLongestStepKind};
    std::fputs(FormatColumns(rows, {number, word, kind, word, cells, word, word}).c_str(), stdout);
    return 0;
}

int RunPedigree(const PedigreeRequest& request) {
    // Checked before the history is opened, so a refused output costs no reading or copying.
    if (!CheckOutput(request.output, {HistoryPath(request.directory)}, "the history", "pedigree"))
        return 1;
    HistoryCopy copy;
    HistoryStore store;
    if (!OpenSaveHistory("pedigree", request.directory, &store, &copy)) return 1;
    // The index taken below is only sure to lie inside a tray that has all its cells.
    if (store.trays[request.tray].size() != kPlantsPerTray) {
        SayOnStderr("pedigree", "the history of %s holds no tray %d", request.directory.c_str(),
                    request.tray);
        CloseHistoryStore(&store);
        return 1;
    }
    std::vector<PedigreeNode> tree;
    // The tray holds plant ids row by row: column 4, row 2 is index 4 + 2 * 10 = 24.
    const int64_t id = store.trays[request.tray][request.column + request.row * kColumns];
    if (!LoadPedigree(store, id, request.generations, &tree)) {
        SayOnStderr("pedigree", "%s: %s", HistoryPath(request.directory).c_str(),
                    store.error.c_str());
        CloseHistoryStore(&store);
        return 1;
    }
    // Finding where the plants live takes the open store, so it comes before the close; marking
    // the shared ones works on the tree alone.
    LocatePedigree(store, &tree);
    MarkSharedPlants(&tree);
    CloseHistoryStore(&store);
    int width = request.width, height = request.height;
    // The size then follows from the generations, and the requested width and height are replaced.
    if (request.asShown) PedigreePictureSize(request.generations, &width, &height);
    const PedigreeLayout layout{request.generations, request.provenance, !request.asShown};
    if (PictureFormatOf(request.output) == PictureFormat::Svg) {
        std::unique_ptr<Canvas> canvas = NewSvgCanvas(width, height);
        DrawPedigree(*canvas, tree, layout);
        return SavePicture(*canvas, request.output, "pedigree");
    }
    BITMAP* picture = create_bitmap(width, height);
    // The result of SayOnStderr serves as the exit status.
    if (!picture) return SayOnStderr("pedigree", "%s", kNoMemoryForPicture);
    // A new Allegro bitmap holds whatever its memory held, so it is cleared before the tree is
    // drawn over it.
    clear_bitmap(picture);
    DrawPedigree(picture, tree, layout);
    return SavePicture(picture, request.output, "pedigree");
}
