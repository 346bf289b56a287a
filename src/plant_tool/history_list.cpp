// Reading a Save folder's history without changing it: its steps, and a plant's family tree.
#include "plant_tool/history_list.h"

#include <allegro.h>

#include <cstdio>
#include <ctime>

#include "history/history_read_mode.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "history/pedigree.h"
#include "history/pedigree_homes.h"
#include "plant_tool/history_copy.h"
#include "plant_tool/output_file.h"
#include "plant_tool/png_writer.h"
#include "plant_tool/tool_texts.h"
#include "trays/file_replace.h"
#include "trays/tray_layout.h"

namespace {

std::string HistoryPath(const std::string& directory) {
    return directory + "/History.db";
}

// Opens the folder's history for reading alone; one whose log SQLite could only read by
// changing the files beside it is read from a private copy.
bool OpenFor(const char* command, const std::string& directory, HistoryStore* store,
             HistoryCopy* copy) {
    const std::string path = HistoryPath(directory);
    bool opened = false;
    if (PathExists(path) && ChooseHistoryReadMode(path) == HistoryReadMode::PrivateCopy) {
        std::string error;
        opened = CopyHistory(path, copy, &error) && OpenHistoryReadOnly(copy->path, store, true);
        if (!error.empty()) store->error = "it could not be copied to be read: " + error;
    } else {
        opened = OpenHistoryReadOnly(path, store);
    }
    if (opened) return true;
    std::fprintf(stderr, "%s %s: %s holds no readable history: %s\n", kToolName, command,
                 directory.c_str(), store->error.c_str());
    return false;
}

std::string TimeText(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts;
    char text[32];
    if (!localtime_r(&t, &parts) || !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts))
        return std::to_string(seconds);
    return text;
}

std::string CellsText(const std::vector<int>& cells) {
    if (cells.size() == kPlantsPerTray) return "all cells";
    std::string text = cells.size() == 1 ? "cell" : "cells";
    for (int cell : cells)
        text += " " + std::to_string(cell % kColumns) + "," + std::to_string(cell / kColumns);
    return text;
}

const char* StateText(const StepSummary& step) {
    switch (step.state) {
        case StepState::Done: return step.first ? "  first state" : "";
        case StepState::Undone: return "  undone";
        case StepState::Dropped: return "  undone, dropped";
    }
    return "";
}

}  // namespace

int RunHistory(const HistoryRequest& request) {
    HistoryCopy copy;
    HistoryStore store;
    if (!OpenFor("history", request.directory, &store, &copy)) return 1;
    std::vector<StepSummary> steps;
    std::vector<std::string> skipped;
    ListSteps(store, &steps, &skipped);
    CloseHistoryStore(&store);
    // The program works past such rows too; each is named once, and the rest listed.
    for (const std::string& s : skipped)
        std::fprintf(stderr, "%s history: %s: left out %s\n", kToolName,
                     HistoryPath(request.directory).c_str(), s.c_str());
    for (const StepSummary& s : steps)
        std::printf("%lld  %s  %-9s  tray %d  %s%s\n", static_cast<long long>(s.id),
                    TimeText(s.time).c_str(), StepKindName(s.kind), s.tray,
                    CellsText(s.cells).c_str(), StateText(s));
    return 0;
}

int RunPedigree(const PedigreeRequest& request) {
    if (!CheckOutput(request.output, {HistoryPath(request.directory)}, "the history", "pedigree"))
        return 1;
    HistoryCopy copy;
    HistoryStore store;
    if (!OpenFor("pedigree", request.directory, &store, &copy)) return 1;
    if (store.trays[request.tray].size() != kPlantsPerTray) {
        std::fprintf(stderr, "%s pedigree: the history of %s holds no tray %d\n", kToolName,
                     request.directory.c_str(), request.tray);
        CloseHistoryStore(&store);
        return 1;
    }
    std::vector<PedigreeNode> tree;
    const int64_t id = store.trays[request.tray][request.column + request.row * kColumns];
    if (!LoadPedigree(store, id, request.generations, &tree)) {
        std::fprintf(stderr, "%s pedigree: %s: %s\n", kToolName,
                     HistoryPath(request.directory).c_str(), store.error.c_str());
        CloseHistoryStore(&store);
        return 1;
    }
    LocatePedigree(store, &tree);
    MarkSharedPlants(&tree);
    CloseHistoryStore(&store);
    int width = 0, height = 0;
    PedigreePictureSize(request.generations, &width, &height);
    BITMAP* picture = create_bitmap(width, height);
    if (!picture) {
        std::fprintf(stderr, "%s pedigree: not enough memory for the picture\n", kToolName);
        return 1;
    }
    clear_bitmap(picture);
    DrawPedigree(picture, tree, request.generations, request.provenance);
    return SavePicture(picture, request.output, "pedigree");
}
