// The command line of plant-tool: what each subcommand was asked to do, or why it cannot be.
#pragma once

#include <string>
#include <vector>

#include "tray_layout.h"

// Pictures bigger than this would not fit the library's bitmaps (4 bytes a pixel, int sizes).
constexpr int kMaxPictureSide = 16384;
// The longest time limit a render takes, a little over eleven days.
constexpr double kMaxTimeLimit = 1e6;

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
    // Seconds the drawing may take before the render gives up writing nothing; 0: no limit.
    double timeLimit = 0;
};

struct SheetRequest {
    std::string directory;
    std::string output;
    // As a render's: seconds the drawing may take, 0 for no limit.
    double timeLimit = 0;
};

struct InfoRequest {
    std::string file;
    // Seconds the counting may take before info gives up printing nothing; 0: no limit.
    double timeLimit = 0;
};

enum class Parse { Run, Help, BadUsage };

// Each fills its request, or sets *error to a one-line reason when the words make no request.
Parse ParseRender(const std::vector<std::string>& words, RenderRequest* request,
                  std::string* error);
Parse ParseSheet(const std::vector<std::string>& words, SheetRequest* request, std::string* error);
Parse ParseInfo(const std::vector<std::string>& words, InfoRequest* request, std::string* error);
