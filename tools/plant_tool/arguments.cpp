// Reading the words after a subcommand: options with their values, and the one file or folder.
#include "arguments.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The words of one command, handed out in order; "--name=value" counts as two words.
struct Words {
    std::vector<std::string> words;
    // Index of the word that Take hands out next; it only moves forward.
    size_t next = 0;

    // Splits at the first equals sign only, so "--output=a=b.png" becomes "--output" and
    // "a=b.png", and "--output=" leaves an empty value. Words without the two dashes stay whole,
    // so a file name may contain an equals sign.
    explicit Words(const std::vector<std::string>& given) {
        for (const std::string& w : given) {
            const size_t equals = w.find('=');
            if (w.rfind("--", 0) == 0 && equals != std::string::npos) {
                words.push_back(w.substr(0, equals));
                words.push_back(w.substr(equals + 1));
            } else {
                words.push_back(w);
            }
        }
    }
    bool Done() const { return next >= words.size(); }
    // Must not be called once Done is true, as there is no check here. The reference points into
    // the list and is good for as long as this object is.
    const std::string& Take() { return words[next++]; }
};

bool IsHelp(const std::string& w) {
    return w == "--help" || w == "-h";
}

// A plain decimal number from 0 to limit: digits only, no sign, space, point or prefix.
bool ReadNumber(const std::string& text, int limit, int* value) {
    // An empty text must be turned away here, because size() - 1 below would wrap around.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Leading zeros do not count towards the length that keeps strtol in range.
    const size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
    // For "000" no other digit is found and the min picks the last zero, so one digit is left to
    // read; for "0012" two are left. Nine digits at most fit a 32-bit long.
    if (text.size() - first > 9) return false;
    const long v = std::strtol(text.c_str() + first, nullptr, 10);
    // The limit itself is allowed. On any failure *value keeps what it had.
    if (v > limit) return false;
    *value = static_cast<int>(v);
    return true;
}

// A plain decimal number of seconds above 0, such as "2" or "0.25", nothing before or after.
bool ReadSeconds(const std::string& text, double* seconds) {
    // Without a point, find gives npos and substr then takes the whole text, leaving the fraction
    // empty.
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // A number must start with a digit, so ".5" is refused while "0.5" is taken.
    if (whole.empty() || whole.size() > 7 || fraction.size() > 9) return false;
    // This check also keeps out what strtod would otherwise accept, such as signs, exponents and
    // "inf". A second point ends up in the fraction and fails here too: "1.2.3" has the fraction
    // "2.3".
    for (char c : whole + fraction)
        if (c < '0' || c > '9') return false;
    // Refuses a point with nothing after it, as in "2.".
    if (point != std::string::npos && fraction.empty()) return false;
    const double v = std::strtod(text.c_str(), nullptr);
    // Zero passes the digit check, as "0" or "0.00", and is turned away here.
    if (!(v > 0) || v > kMaxTimeLimit) return false;
    *seconds = v;
    return true;
}

// Takes the value of --time-limit into *seconds; false with *error set when it is no limit.
bool TakeTimeLimit(Words& in, const std::string& name, double* seconds, std::string* error);

// Two numbers around one separator, as in "3,4" or "1600x1200".
bool ReadPair(const std::string& text, char separator, int limitA, int limitB, int* a, int* b) {
    // Splits at the first separator; a second one lands in the second number, where ReadNumber
    // refuses it, as with "1,2,3". If only the second number is bad, *a has already been written,
    // so callers must not use the pair after false.
    const size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    return ReadNumber(text.substr(0, at), limitA, a) && ReadNumber(text.substr(at + 1), limitB, b);
}

// Takes the value of option name into *value; false with *error set when there is none.
bool TakeValue(Words& in, const std::string& name, std::string* value, std::string* error) {
    // The next word is taken as the value whatever it looks like, even when it starts with a dash.
    if (in.Done()) {
        *error = name + " needs a value";
        return false;
    }
    *value = in.Take();
    return true;
}

// Fills a slot that may be given only once. An empty slot means "not given yet", which is why an
// empty value is refused: it would leave no trace, and a second value would go unnoticed. The slot
// therefore has to be empty before parsing starts.
bool SetOnce(std::string* slot, const std::string& value, const std::string& what,
             std::string* error) {
    if (!slot->empty()) {
        *error = "only one " + what + " can be given";
        return false;
    }
    if (value.empty()) {
        *error = what + " must not be empty";
        return false;
    }
    *slot = value;
    return true;
}

// The name is used only in the message about a missing value. Unlike the slots of SetOnce, the
// limit may be given again, and the last one counts.
bool TakeTimeLimit(Words& in, const std::string& name, double* seconds, std::string* error) {
    std::string value;
    if (!TakeValue(in, name, &value, error)) return false;
    if (ReadSeconds(value, seconds)) return true;
    *error =
        "--time-limit takes a number of seconds above 0, such as 2 or 0.5, not '" + value + "'";
    return false;
}

// A single "-" is not an option, so it is taken as a file or folder name.
bool IsOption(const std::string& w) {
    return w.size() > 1 && w[0] == '-';
}

}  // namespace

// Reads the words in any order, then checks what can only be judged once all are known: the
// required names and the shape of the picture. A word that matches no option and does not start
// with a dash is the tray file; the test for unknown options comes before that, so a mistyped
// option is not taken for a file. The request is filled along the way and is complete only when
// Run is returned.
Parse ParseRender(const std::vector<std::string>& words, RenderRequest* request,
                  std::string* error) {
    Words in(words);
    while (!in.Done()) {
        const std::string w = in.Take();
        std::string value;
        // Help ends the parsing at once, so later mistakes are not reported, but a mistake in an
        // earlier word has already returned BadUsage.
        if (IsHelp(w)) return Parse::Help;
        if (w == "-o" || w == "--output") {
            if (!TakeValue(in, w, &value, error)) return Parse::BadUsage;
            if (!SetOnce(&request->output, value, "output file", error)) return Parse::BadUsage;
        } else if (w == "--cell") {
            if (!TakeValue(in, w, &value, error)) return Parse::BadUsage;
            // The limits are inclusive, hence the minus one: "9,6" is the last cell, and "10,0" is
            // refused.
            if (!ReadPair(value, ',', kColumns - 1, kRows - 1, &request->column, &request->row)) {
                *error =
                    "--cell takes COLUMN,ROW with a column from 0 to 9 and a row from 0 to 6"
                    ", not '" +
                    value + "'";
                return Parse::BadUsage;
            }
            request->hasCell = true;
        } else if (w == "--size") {
            if (!TakeValue(in, w, &value, error)) return Parse::BadUsage;
            // ReadNumber accepts 0, so the lower bound is tested separately, and only after both
            // numbers have been read.
            if (!ReadPair(value, 'x', kMaxPictureSide, kMaxPictureSide, &request->width,
                          &request->height) ||
                request->width < 1 || request->height < 1) {
                *error = "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '" + value + "'";
                return Parse::BadUsage;
            }
            request->hasSize = true;
        } else if (w == "--time-limit") {
            if (!TakeTimeLimit(in, w, &request->timeLimit, error)) return Parse::BadUsage;
        } else if (IsOption(w)) {
            *error = "unknown option '" + w + "'";
            return Parse::BadUsage;
        } else if (!SetOnce(&request->file, w, "tray file", error)) {
            return Parse::BadUsage;
        }
    }
    if (request->file.empty()) {
        *error = "no tray file given";
        return Parse::BadUsage;
    }
    if (request->output.empty()) {
        *error = "no output picture given (-o OUT.png)";
        return Parse::BadUsage;
    }
    // This has to wait until the loop is over, because --cell may come after --size. With a cell
    // given, the picture may have any size within the limits.
    if (!request->hasCell && request->hasSize) {
        // A tray keeps its 10 x 7 cells; only whole cells of at least the program's size.
        const int cell = request->width / kColumns;
        // The division rounds down, so multiplying back finds widths that are not whole cells:
        // 1605 gives 160, and 160 * 10 is 1600. A size of 1600x1120 passes with cells of 160.
        if (cell < kCellSize || request->width != cell * kColumns ||
            request->height != cell * kRows) {
            *error =
                "a tray is drawn at 800x560 or larger in the same shape (10C x 7C for "
                "cells of C pixels, C at least 80), not " +
                std::to_string(request->width) + "x" + std::to_string(request->height);
            return Parse::BadUsage;
        }
        // Set only when a size was given for a whole tray; otherwise the request keeps the cell
        // size it came with.
        request->cellSize = cell;
    }
    return Parse::Run;
}

// Works like ParseRender, but the one bare word is a folder and there is neither a cell nor a size
// to choose, so nothing is left to check after the required names.
Parse ParseSheet(const std::vector<std::string>& words, SheetRequest* request, std::string* error) {
    Words in(words);
    while (!in.Done()) {
        const std::string w = in.Take();
        std::string value;
        if (IsHelp(w)) return Parse::Help;
        if (w == "-o" || w == "--output") {
            if (!TakeValue(in, w, &value, error)) return Parse::BadUsage;
            if (!SetOnce(&request->output, value, "output file", error)) return Parse::BadUsage;
        } else if (w == "--time-limit") {
            if (!TakeTimeLimit(in, w, &request->timeLimit, error)) return Parse::BadUsage;
        } else if (IsOption(w)) {
            *error = "unknown option '" + w + "'";
            return Parse::BadUsage;
        } else if (!SetOnce(&request->directory, w, "folder", error)) {
            return Parse::BadUsage;
        }
    }
    // The folder is asked for before the output, so when both are missing the message is about the
    // folder.
    if (request->directory.empty()) {
        *error = "no folder of tray files given";
        return Parse::BadUsage;
    }
    if (request->output.empty()) {
        *error = "no output picture given (-o OUT.png)";
        return Parse::BadUsage;
    }
    return Parse::Run;
}

// Takes one tray file and at most a time limit. There is no output option here, so "-o" is
// reported as unknown.
Parse ParseInfo(const std::vector<std::string>& words, InfoRequest* request, std::string* error) {
    Words in(words);
    while (!in.Done()) {
        const std::string w = in.Take();
        if (IsHelp(w)) return Parse::Help;
        if (w == "--time-limit") {
            if (!TakeTimeLimit(in, w, &request->timeLimit, error)) return Parse::BadUsage;
        } else if (IsOption(w)) {
            *error = "unknown option '" + w + "'";
            return Parse::BadUsage;
        } else if (!SetOnce(&request->file, w, "tray file", error)) {
            return Parse::BadUsage;
        }
    }
    // An empty file name can only mean that none was given, since SetOnce refuses empty values.
    if (request->file.empty()) {
        *error = "no tray file given";
        return Parse::BadUsage;
    }
    return Parse::Run;
}
