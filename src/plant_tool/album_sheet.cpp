// Drawing the album of a Save folder's history: its plants in rows, each with its name beneath.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "history/album.h"
#include "pictures/canvas.h"
#include "plant_tool/history_copy.h"
#include "plant_tool/history_list.h"
#include "plant_tool/output_file.h"
#include "plant_tool/render.h"
#include "plant_tool/save_files.h"
#include "plant_tool/sheet.h"
#include "plant_tool/sheet_layout.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tool_texts.h"

namespace {

constexpr Rgb kBackground{48, 48, 48};
constexpr Rgb kNameGrey{208, 208, 208};

}  // namespace

// Runs in stages, each returning through SayOnStderr when it fails: read the album, lay out the
// cells, render every plant into a layer of its own, then place the layers and names on the sheet
// and save it.
int RunAlbumSheet(const SheetRequest& request) {
    const std::string& directory = request.directory;
    if (!CheckOutput(request.output, {HistoryPath(directory)}, "the history", "sheet")) return 1;
    // Declared outside the block below so that the entries outlast the store and the copy, which
    // are both gone before the drawing starts.
    std::vector<AlbumEntry> entries;
    {
        HistoryCopy copy;
        HistoryStore store;
        if (!OpenSaveHistory("sheet", directory, &store, &copy)) return 1;
        const bool read = ListAlbum(store, &entries);
        const std::string error = store.error;
        CloseHistoryStore(&store);
        if (!read)
            return SayOnStderr("sheet", "%s: cannot read its album: %s",
                               HistoryPath(directory).c_str(), error.c_str());
    }
    // Past this point there is at least one plant, so the layout is never asked for a sheet of
    // none.
    if (entries.empty())
        return SayOnStderr("sheet", "the album of %s holds no plant", directory.c_str());
    const int count = static_cast<int>(entries.size());
    const AlbumSheetLayout layout = LayOutAlbumSheet(request.width, request.height, count);
    // A cell size of 0 is the layout's answer that the plants don't fit the size asked for.
    if (layout.cellSize == 0)
        return SayOnStderr("sheet", "%d plants do not fit in %dx%d in cells of %d pixels or more",
                           count, request.width, request.height, kSmallestAlbumCell);
    std::unique_ptr<Canvas> sheet = NewCanvasFor(request.output, layout.width, layout.height);
    if (!sheet) return SayOnStderr("sheet", "%s", kNoMemoryForPicture);
    sheet->Fill(0, 0, layout.width - 1, layout.height - 1, kBackground);
    // Each plant a tray of one cell, all drawn under the one time limit.
    std::vector<std::vector<Plant>> plants;
    // Filled completely before the loop below takes addresses of its elements: a later push_back
    // could move them and leave the pointers in `drawn` dangling.
    for (const AlbumEntry& entry : entries) plants.push_back({entry.plant});
    std::vector<std::unique_ptr<PlantLayer>> layers;
    std::vector<const std::vector<Plant>*> drawn;
    std::vector<PlantLayer*> drawnLayers;
    for (int k = 0; k < count; k++) {
        layers.push_back(sheet->NewLayer(layout.cellSize, layout.cellSize));
        if (!layers.back()) return SayOnStderr("sheet", "%s", kNoMemoryForPicture);
        drawn.push_back(&plants[k]);
        // The layers themselves stay where they are when `layers` grows, as it holds only pointers
        // to them. Entry k of `drawn`, `drawnLayers` and `entries` is the same plant throughout.
        drawnLayers.push_back(layers.back().get());
    }
    if (!RenderTraysWithin(drawn, drawnLayers, layout.cellSize, request.timeLimit, "sheet"))
        return SayOnStderr("sheet", kPastTimeLimit, request.timeLimit, request.output.c_str());
    for (int k = 0; k < count; k++) {
        sheet->Place(*layers[k], AlbumCellX(layout, k), AlbumCellY(layout, k));
        // Nothing reads a layer once it is placed, so each is freed at once rather than all being
        // kept until the end.
        layers[k].reset();
        // With kCentre the x given is the middle of the text: a cell of 100 pixels at x 20 has its
        // name centred on 70. A name longer than AlbumNameMost gives is cut there.
        sheet->Text(AlbumCellX(layout, k) + layout.cellSize / 2, AlbumNameY(layout, k),
                    entries[k].name.substr(0, AlbumNameMost(layout)), kNameGrey,
                    TextAlign::kCentre);
    }
    return SavePicture(*sheet, request.output, "sheet");
}
