// The option table of each subcommand, and the checks its request needs past them.
#include "plant_tool/command_lines.h"

#include <algorithm>

#include "history/pedigree.h"
#include "trays/tray_file.h"

namespace {

// Pictures bigger than this would not fit the library's bitmaps (4 bytes a pixel, int sizes).
constexpr int kMaxPictureSide = 16384;
// The longest time limit a render takes, a little over eleven days.
constexpr double kMaxTimeLimit = 1e6;

constexpr Range kColumnRange = {0, kColumns - 1};
constexpr Range kRowRange = {0, kRows - 1};

constexpr char kNoOutput[] = "no output picture given (-o OUT.png)";

Option Output(std::string* destination) {
    return {"--output", "-o", kTakesValue, Text("output file", destination), kNoOutput};
}

// The one plant a subcommand reads or writes.
Option RequiredCell(int* column, int* row) {
    return {"--cell", nullptr, kTakesValue, Cell(kColumnRange, kRowRange, column, row),
            "no cell given (--cell C,R)"};
}

Option TimeLimit(double* destination) {
    return {"--time-limit", nullptr, kTakesValue, Seconds(kMaxTimeLimit, destination)};
}

}  // namespace

Parse ParseRender(const std::vector<std::string>& words, RenderRequest* r, std::string* error) {
    const std::vector<Option> options = {
        Output(&r->output),
        {"--cell", nullptr, kTakesValue,
         Cell(kColumnRange, kRowRange, &r->column, &r->row, &r->hasCell)},
        {"--size", nullptr, kTakesValue,
         Size({1, kMaxPictureSide}, &r->width, &r->height, &r->hasSize)},
        TimeLimit(&r->timeLimit),
    };
    const Parse parse =
        ParseOptions(words, options, {"tray file", &r->file, "no tray file given"}, error);
    if (parse != Parse::Run) return parse;
    if (!r->hasCell && r->hasSize) {
        // A tray keeps its 10 x 7 cells; only whole cells of at least the program's size.
        const int cell = r->width / kColumns;
        if (cell < kCellSize || r->width != cell * kColumns || r->height != cell * kRows) {
            *error =
                "a tray is drawn at 800x560 or larger in the same shape (10C x 7C for "
                "cells of C pixels, C at least 80), not " +
                std::to_string(r->width) + "x" + std::to_string(r->height);
            return Parse::BadUsage;
        }
        r->cellSize = cell;
    }
    return Parse::Run;
}

Parse ParseSheet(const std::vector<std::string>& words, SheetRequest* r, std::string* error) {
    const std::vector<Option> options = {Output(&r->output), TimeLimit(&r->timeLimit)};
    return ParseOptions(words, options, {"folder", &r->directory, "no folder of tray files given"},
                        error);
}

Parse ParseInfo(const std::vector<std::string>& words, InfoRequest* r, std::string* error) {
    const std::vector<Option> options = {TimeLimit(&r->timeLimit)};
    return ParseOptions(words, options, {"tray file", &r->file, "no tray file given"}, error);
}

Parse ParseHistory(const std::vector<std::string>& words, HistoryRequest* r, std::string* error) {
    return ParseOptions(words, {}, {"folder", &r->directory, "no Save folder given"}, error);
}

Parse ParsePedigree(const std::vector<std::string>& words, PedigreeRequest* r, std::string* error) {
    // Left out, the tray comes before the cell and the cell before the picture.
    const std::vector<Option> options = {
        {"--tray", nullptr, kTakesValue, Integer("a tray", {0, kTrayCount - 1}, &r->tray),
         "no tray given (--tray T)"},
        {"--cell", nullptr, kTakesValue, Cell(kColumnRange, kRowRange, &r->column, &r->row),
         "no cell given (--cell C,R)"},
        Output(&r->output),
        {"--generations", nullptr, kTakesValue,
         Integer("a number", {1, kMaxPedigreeGenerations}, &r->generations)},
        {"--provenance", nullptr, kFlag, Flag(&r->provenance)},
    };
    return ParseOptions(words, options, {"folder", &r->directory, "no Save folder given"}, error);
}

Parse ParseCode(const std::vector<std::string>& words, CodeRequest* r, std::string* error) {
    const std::vector<Option> options = {RequiredCell(&r->column, &r->row)};
    return ParseOptions(words, options, {"tray file", &r->file, "no tray file given"}, error);
}

Parse ParsePut(const std::vector<std::string>& words, PutRequest* r, std::string* error) {
    const std::vector<Option> options = {RequiredCell(&r->column, &r->row)};
    const Parse parse = ParseOptions(
        words, options, {"tray file", &r->file, "no tray file given", &r->code}, error);
    if (parse != Parse::Run) return parse;
    if (r->code.empty()) {
        *error = "no plant code given (the code, or - to read it from standard input)";
        return Parse::BadUsage;
    }
    if (r->code.size() > 1 && std::find(r->code.begin(), r->code.end(), "-") != r->code.end()) {
        *error = "- reads the plant code from standard input, and nothing else can be given";
        return Parse::BadUsage;
    }
    return Parse::Run;
}
