// Listing a history's album and its gone plants, and printing the code of one of them.
#include "plant_tool/album_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "history/album.h"
#include "history/gone_plants.h"
#include "history/history_steps.h"
#include "plant_tool/history_copy.h"
#include "plant_tool/history_list.h"
#include "plant_tool/plant_code_commands.h"
#include "plant_tool/save_files.h"
#include "plant_tool/text_columns.h"
#include "plant_tool/tool_error.h"
#include "trays/tray_layout.h"

namespace {

// "tray 3 cell 2,1": where a plant stood, column,row as the other listings give cells.
std::string CellText(int tray, int cell) {
    // Cells are numbered row by row, so the remainder by kColumns is the column and the quotient
    // the row, both from 0: cell kColumns + 2 prints as "2,1".
    return "tray " + std::to_string(tray) + " cell " + std::to_string(cell % kColumns) + "," +
           std::to_string(cell / kColumns);
}

// A negative tray marks an entry that came from no tray; its cell is then not looked at.
std::string SourceText(const AlbumSource& from) {
    return from.tray < 0 ? std::string("no tray") : CellText(from.tray, from.cell);
}

// "overwritten by breed (step 17) in tray 2 cell 3,0", or "taken back by undoing ..." for one
// whose own step was undone.
std::string LeftText(const GonePlace& plant) {
    return std::string(plant.undone ? "taken back by undoing " : "overwritten by ") +
           StepKindName(plant.how) + " (step " + std::to_string(plant.step) + ") in " +
           CellText(plant.tray, plant.cell);
}

// Prints a listing whose first row is its headings, and gives the subcommand's exit status: 0 when
// all of it was written, 1 otherwise.
int PrintRows(const std::vector<std::vector<std::string>>& rows,
              const std::vector<Column>& columns) {
    std::fputs(FormatColumns(rows, columns).c_str(), stdout);
    // Output to stdout may sit in its buffer, so a full disk can first show at the flush; ferror
    // also catches a write that failed earlier.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// Takes its reason from store.error, so the callers run it before they close the store.
int CannotRead(const char* command, const std::string& directory, const HistoryStore& store,
               const char* what) {
    return SayOnStderr(command, "%s: cannot read its %s: %s", HistoryPath(directory).c_str(), what,
                       store.error.c_str());
}

}  // namespace

// The entries are read into memory and the store closed before anything is printed. A failed read
// is reported first, while the store still holds its error, and the status 1 follows after the
// close.
int RunAlbum(const AlbumRequest& request) {
    HistoryCopy copy;
    HistoryStore store;
    if (!OpenSaveHistory("album", request.directory, &store, &copy)) return 1;
    std::vector<AlbumEntry> entries;
    const bool read = ListAlbum(store, &entries);
    if (!read) CannotRead("album", request.directory, store, "album");
    CloseHistoryStore(&store);
    if (!read) return 1;
    std::vector<std::vector<std::string>> rows = {{"name", "kept", "from"}};
    for (const AlbumEntry& entry : entries)
        rows.push_back({entry.name, TimeText(entry.kept), SourceText(entry.from)});
    return PrintRows(rows, {{}, {}, {}});
}

int RunGone(const GoneRequest& request) {
    HistoryCopy copy;
    HistoryStore store;
    if (!OpenSaveHistory("gone", request.directory, &store, &copy)) return 1;
    std::vector<GonePlace> gone;
    const bool read = ListGoneGenomes(store, &gone);
    if (!read) CannotRead("gone", request.directory, store, "steps");
    CloseHistoryStore(&store);
    if (!read) return 1;
    // Row 0 holds the headings, so a history without gone plants still prints them.
    std::vector<std::vector<std::string>> rows = {{"id", "left", "how"}};
    for (const GonePlace& plant : gone)
        rows.push_back({std::to_string(plant.genome), TimeText(plant.time), LeftText(plant)});
    return PrintRows(rows, {{true}, {}, {}});
}

// Looks up one plant, by album name or by gone id, and prints its code. The two lookups share one
// ending: close the store, then tell a failed read from a plant that isn't there.
int RunHistoryCode(const CodeRequest& request) {
    HistoryCopy copy;
    HistoryStore store;
    if (!OpenSaveHistory("code", request.file, &store, &copy)) return 1;
    // Only a starting value: it is replaced when the lookup succeeds, and a lookup that fails
    // returns before the printing.
    Plant plant(Plant::Blank);
    bool found = false;
    if (request.hasAlbum) {
        AlbumEntry entry;
        found = FindAlbumEntry(store, request.album, &entry);
        if (found) plant = entry.plant;
    } else {
        GonePlant gone;
        found = FindGonePlant(store, request.gone, &gone);
        if (found) plant = gone.plant;
    }
    // Copied before the close, as the message is needed after it.
    const std::string error = store.error;
    CloseHistoryStore(&store);
    // Tested before `found`, so that a history that could not be read isn't reported as one that
    // lacks the plant.
    if (!error.empty())
        return SayOnStderr("code", "%s: %s", HistoryPath(request.file).c_str(), error.c_str());
    if (!found && request.hasAlbum)
        return SayOnStderr("code", "the album of %s holds no plant named \"%s\"",
                           request.file.c_str(), request.album.c_str());
    if (!found)
        return SayOnStderr("code",
                           "the history of %s holds no gone plant %lld (see plant-tool gone)",
                           request.file.c_str(), static_cast<long long>(request.gone));
    return PrintPlantCode(plant);
}
