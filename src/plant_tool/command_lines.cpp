// The option table of each subcommand, and the checks its request needs past them.
#include "plant_tool/command_lines.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "history/pedigree.h"
#include "pictures/pedigree_picture.h"
#include "plant_tool/output_file.h"
#include "plant_tool/sheet_layout.h"
#include "trays/tray_file.h"

namespace {

// Pictures bigger than this would not fit the library's bitmaps (4 bytes a pixel, int sizes).
constexpr int kMaxPictureSide = 16384;
// The longest time limit a render takes, a little over eleven days.
constexpr double kMaxTimeLimit = 1e6;

// A tray's thumbnail is no smaller than 80 x 56: smaller cells show no plant.
constexpr int kSmallestCell = 8;

// Ranges include both ends, so the last column and row are one below the counts.
constexpr Range kColumnRange = {0, kColumns - 1};
constexpr Range kRowRange = {0, kRows - 1};

constexpr char kNoOutput[] = "no output picture given (-o OUT.png)";

// The output's name decides its format, so one that plant-tool cannot write is refused here.
Option Output(std::string* destination) {
    // The returned lambda outlives this function, so it captures by copy. The general text check
    // runs first, and the format check sees only a value that has passed it.
    const OptionParser text = Text("output file", destination);
    return {"--output", "-o", kTakesValue,
            [=](const std::string& name, const std::string& value, std::string* error) {
                // An empty string from PictureFormatProblem means the format can be written, so
                // *error doubles as the result: it is set to empty on success and to the reason on
                // refusal.
                if (!text(name, value, error)) return false;
                *error = PictureFormatProblem(value);
                return error->empty();
            },
            kNoOutput};
}

// The one plant a subcommand reads or writes.
Option RequiredCell(int* column, int* row) {
    // The last field is what the user reads when the option is left out. ParseRender and
    // ParseCode, where a cell is optional, leave that field off and pass Cell a flag to set
    // instead.
    return {"--cell", nullptr, kTakesValue, Cell(kColumnRange, kRowRange, column, row),
            "no cell given (--cell C,R)"};
}

// There is no message for its absence, so without the option *destination keeps the value the
// request started with.
Option TimeLimit(double* destination) {
    return {"--time-limit", nullptr, kTakesValue, Seconds(kMaxTimeLimit, destination)};
}

}  // namespace

// The tighter of the two directions decides, so a wide, low picture keeps thin lines: 1600x600
// gives min(2, 1) = 1. Halves round up, so 1200x900 gives 1.5 and then 2. The floor of 1 covers
// small pictures such as 80x56, whose scale is far below one pixel.
int DefaultLineWidth(int width, int height) {
    const double scale = std::min(static_cast<double>(width) / kLineWidthStepX,
                                  static_cast<double>(height) / kLineWidthStepY);
    return static_cast<int>(std::lround(std::max(1.0, scale)));
}

// Draws the line between two kinds of request: one plant (--cell), which may have any size in
// range, and a whole tray, whose size must match its grid. The checks that span several options
// come after ParseOptions, since options may be given in any order.
Parse ParseRender(const std::vector<std::string>& words, RenderRequest* r, std::string* error) {
    // The options hold pointers into *r and write there as they are read, so after any result but
    // Parse::Run the request may be partly filled.
    const std::vector<Option> options = {
        Output(&r->output),
        {"--cell", nullptr, kTakesValue,
         Cell(kColumnRange, kRowRange, &r->column, &r->row, &r->hasCell)},
        {"--size", nullptr, kTakesValue,
         Size({1, kMaxPictureSide}, &r->width, &r->height, &r->hasSize)},
        TimeLimit(&r->timeLimit),
        {"--fit", nullptr, kFlag, Flag(&r->fit)},
        {"--line-width", nullptr, kTakesValue,
         Integer("a number of pixels", {1, kMaxLineWidth}, &r->lineWidth)},
    };
    const Parse parse =
        ParseOptions(words, options, {"tray file", &r->file, "no tray file given"}, error);
    // Any other result goes back as it came, so the checks below work on a fully read command
    // line.
    if (parse != Parse::Run) return parse;
    if (r->fit && !r->hasCell) {
        *error = "--fit scales one plant: give its cell (--cell C,R)";
        return Parse::BadUsage;
    }
    // Without --size there is nothing to check, and cellSize keeps the request's own default.
    if (!r->hasCell && r->hasSize) {
        // A tray keeps its 10 x 7 cells, whole cells of at least kSmallestCell pixels.
        const int cell = r->width / kColumns;
        // The division drops any remainder and multiplying back reveals it: 1600x1120 gives a cell
        // of 160 and passes, 165x112 gives 16 and fails since 16 * 10 is 160, and 160x100 fails on
        // its height, which would have to be 112.
        if (cell < kSmallestCell || r->width != cell * kColumns || r->height != cell * kRows) {
            *error =
                "a tray is drawn in its shape, 10C x 7C for cells of C pixels from 8 (80x56) "
                "up, such as 160x112 or 1600x1120, not " +
                std::to_string(r->width) + "x" + std::to_string(r->height);
            return Parse::BadUsage;
        }
        r->cellSize = cell;
    }
    // The option's range starts at 1, so 0 can only mean that --line-width was left out. A size of
    // 1600x1120 then gives min(2, 1.87), rounded to 2.
    if (r->lineWidth == 0) r->lineWidth = r->hasSize ? DefaultLineWidth(r->width, r->height) : 1;
    return Parse::Run;
}

// Without --album the layout is tried here, so a size too small for the trays is refused as bad
// usage; a cellSize of 0 is the layout's sign that they do not fit. The trial also covers the
// request's default size when --size is left out.
Parse ParseSheet(const std::vector<std::string>& words, SheetRequest* r, std::string* error) {
    const std::vector<Option> options = {
        Output(&r->output),
        {"--size", nullptr, kTakesValue, Size({1, kMaxPictureSide}, &r->width, &r->height)},
        TimeLimit(&r->timeLimit),
        {"--album", nullptr, kFlag, Flag(&r->album)},
    };
    const Parse parse = ParseOptions(
        words, options, {"folder", &r->directory, "no folder of tray files given"}, error);
    // How many plants the album's room must take is known only once its history is read.
    if (parse == Parse::Run && !r->album && LayOutSheet(r->width, r->height).cellSize == 0) {
        *error =
            "ten trays do not fit in " + std::to_string(r->width) + "x" + std::to_string(r->height);
        return Parse::BadUsage;
    }
    return parse;
}

Parse ParseInfo(const std::vector<std::string>& words, InfoRequest* r, std::string* error) {
    const std::vector<Option> options = {TimeLimit(&r->timeLimit)};
    return ParseOptions(words, options, {"tray file", &r->file, "no tray file given"}, error);
}

// The empty option table leaves the folder as the one thing the words can give.
Parse ParseHistory(const std::vector<std::string>& words, HistoryRequest* r, std::string* error) {
    return ParseOptions(words, {}, {"folder", &r->directory, "no Save folder given"}, error);
}

// The tree is sized in one of two ways, fitted into width x height or drawn as on the screen, and
// only the fitted one can run out of room.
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
        {"--size", nullptr, kTakesValue,
         Size({1, kMaxPictureSide}, &r->width, &r->height, &r->hasSize)},
        {"--as-shown", nullptr, kFlag, Flag(&r->asShown)},
    };
    const Parse parse =
        ParseOptions(words, options, {"folder", &r->directory, "no Save folder given"}, error);
    if (parse != Parse::Run) return parse;
    // This returns before the fit check, because a tree drawn as shown is not squeezed into width
    // x height.
    if (r->asShown) {
        if (!r->hasSize) return parse;
        *error = "--as-shown draws the tree at the screen's size: leave out --size";
        return Parse::BadUsage;
    }
    // The last laid-out cell is taken as the smallest, so this relies on the layout's order.
    // back() also needs a layout that is not empty; the option takes no fewer than 1 generation.
    const int smallest =
        LayoutFittedPedigree(r->generations, r->provenance, r->width, r->height).back().size;
    if (smallest < kSmallestPedigreeCell) {
        *error = std::to_string(r->generations) + " generations do not fit in " +
                 std::to_string(r->width) + "x" + std::to_string(r->height) + ": cells of " +
                 std::to_string(kSmallestPedigreeCell) + " pixels need more room";
        return Parse::BadUsage;
    }
    return parse;
}

Parse ParseAlbum(const std::vector<std::string>& words, AlbumRequest* r, std::string* error) {
    return ParseOptions(words, {}, {"folder", &r->directory, "no Save folder given"}, error);
}

Parse ParseGone(const std::vector<std::string>& words, GoneRequest* r, std::string* error) {
    return ParseOptions(words, {}, {"folder", &r->directory, "no Save folder given"}, error);
}

// A plant can be named in three ways, none of them required alone, so the table marks none as
// required and the count after parsing demands exactly one.
Parse ParseCode(const std::vector<std::string>& words, CodeRequest* r, std::string* error) {
    // Kept out of the request: once parsing returns Run, a request with neither hasAlbum nor
    // hasGone is one for the cell.
    bool hasCell = false;
    const OptionParser genome = [r](const std::string& name, const std::string& value,
                                    std::string* why) {
        // Digits only, as every number plant-tool takes.
        char* end = nullptr;
        // strtoll reports overflow only through errno and does not clear it on success, so an old
        // value would refuse a good number.
        errno = 0;
        const long long id = std::strtoll(value.c_str(), &end, 10);
        // strtoll itself skips leading spaces and takes a sign, so the scan for digits is what
        // refuses " 5" and "+5". A number past the long long range fails on errno, and 0 fails as
        // no id.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
            errno != 0 || *end != '\0' || id <= 0) {
            *why = name + " takes the id of a gone plant (as 'plant-tool gone' lists it), not '" +
                   value + "'";
            return false;
        }
        r->gone = id;
        r->hasGone = true;
        return true;
    };
    const OptionParser album = [r](const std::string& name, const std::string& value,
                                   std::string* why) {
        r->album = value;
        r->hasAlbum = true;
        if (!value.empty()) return true;
        *why = name + " takes the name of a plant of the album";
        return false;
    };
    const std::vector<Option> options = {
        {"--cell", nullptr, kTakesValue,
         Cell(kColumnRange, kRowRange, &r->column, &r->row, &hasCell)},
        {"--album", nullptr, kTakesValue, album},
        {"--gone", nullptr, kTakesValue, genome},
    };
    const Parse parse =
        ParseOptions(words, options, {"tray file", &r->file, "no tray file given"}, error);
    if (parse != Parse::Run) return parse;
    // This counts kinds of choice: --cell with --gone makes 2 and is refused below.
    const int given = int{hasCell} + int{r->hasAlbum} + int{r->hasGone};
    if (given == 0) {
        *error = "no cell given (--cell C,R)";
        return Parse::BadUsage;
    }
    if (given > 1) {
        *error = "one plant at a time: --cell C,R, --album NAME or --gone ID";
        return Parse::BadUsage;
    }
    return Parse::Run;
}

// The words after the tray file are gathered in r->code, so a code may arrive in several pieces.
Parse ParsePut(const std::vector<std::string>& words, PutRequest* r, std::string* error) {
    const std::vector<Option> options = {RequiredCell(&r->column, &r->row)};
    const Parse parse = ParseOptions(
        words, options, {"tray file", &r->file, "no tray file given", &r->code}, error);
    if (parse != Parse::Run) return parse;
    if (r->code.empty()) {
        *error = "no plant code given (the code, or - to read it from standard input)";
        return Parse::BadUsage;
    }
    // A lone "-" passes and stands for standard input; next to other words, before or after them,
    // it is refused.
    if (r->code.size() > 1 && std::find(r->code.begin(), r->code.end(), "-") != r->code.end()) {
        *error = "- reads the plant code from standard input, and nothing else can be given";
        return Parse::BadUsage;
    }
    return Parse::Run;
}
