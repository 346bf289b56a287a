// What each subcommand of plant-tool was asked to do, as its command line says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plant_tool/sheet_layout.h"
#include "trays/tray_layout.h"

struct RenderRequest {
    std::string file;
    std::string output;
    bool hasCell = false;
    int column = 0;
    int row = 0;
    bool hasSize = false;
    int width = 0;
    int height = 0;
    // The tray's cells are this many pixels wide and high; the program's are 80.
    int cellSize = kCellSize;
    // The plant scaled and placed to fill the picture, within a margin.
    bool fit = false;
    // Lines this many pixels wide; 0 until the size decides it (DefaultLineWidth).
    int lineWidth = 0;
    // Seconds the drawing may take before the render gives up writing nothing; 0: no limit.
    double timeLimit = 0;
};

struct SheetRequest {
    std::string directory;
    std::string output;
    // The picture's size; the trays are laid out to fit it.
    int width = kSheetDefaultWidth;
    int height = kSheetDefaultHeight;
    // As a render's: seconds the drawing may take, 0 for no limit.
    double timeLimit = 0;
    // The album of the folder's history instead of its trays.
    bool album = false;
};

struct InfoRequest {
    std::string file;
    // Seconds the counting may take before info gives up printing nothing; 0: no limit.
    double timeLimit = 0;
};

struct HistoryRequest {
    std::string directory;
};

// The album and the gone plants of a Save folder's history.
struct AlbumRequest {
    std::string directory;
};

struct GoneRequest {
    std::string directory;
};

// A pedigree picture is this size unless asked for another.
constexpr int kPedigreeDefaultWidth = 1600;
constexpr int kPedigreeDefaultHeight = 1200;

struct PedigreeRequest {
    std::string directory;
    std::string output;
    int tray = -1;
    int column = -1;
    int row = -1;
    int generations = 3;
    bool provenance = false;
    // The picture's size; the tree's generations are laid out to fit it.
    bool hasSize = false;
    int width = kPedigreeDefaultWidth;
    int height = kPedigreeDefaultHeight;
    // The picture as the program's pedigree screen draws it, its cells the program's, in a
    // picture as large as they need (PedigreePictureSize), rather than fitted.
    bool asShown = false;
};

struct CodeRequest {
    // A tray file, or a Save folder with --album or --gone.
    std::string file;
    int column = -1;
    int row = -1;
    // The plant kept under this name, or the gone plant of this genome id, instead of a cell.
    bool hasAlbum = false;
    std::string album;
    bool hasGone = false;
    int64_t gone = 0;
};

struct PutRequest {
    std::string file;
    int column = -1;
    int row = -1;
    // The code's words as given (white space in a code does not count), or "-" alone to
    // read it from standard input.
    std::vector<std::string> code;
};
