// Reading the words of the history and pedigree subcommands.
#include "history_arguments.h"

#include <cstdlib>

#include "pedigree.h"
#include "tray_file.h"
#include "tray_layout.h"

namespace {

// "--name=value" is taken as "--name value".
std::vector<std::string> SplitWords(const std::vector<std::string>& given) {
    std::vector<std::string> words;
    for (const std::string& w : given) {
        // Only words with two dashes are split, at the first '=': "--tray=3" gives "--tray" and
        // "3", while "-o=x.png" and a folder named "a=b" stay whole.
        const size_t equals = w.find('=');
        if (w.rfind("--", 0) == 0 && equals != std::string::npos) {
            words.push_back(w.substr(0, equals));
            // "--output=" still adds an empty word, so the option finds a value and can refuse it
            // as empty.
            words.push_back(w.substr(equals + 1));
        } else {
            words.push_back(w);
        }
    }
    return words;
}

bool Number(const std::string& text, int low, int high, int* value) {
    // Nine digits at most, up to 999999999, fit a 32-bit long, so strtol cannot overflow; an empty
    // text would pass the digit loop and be read as 0.
    if (text.empty() || text.size() > 9) return false;
    // strtol alone would take " 5", "+5" or "5x"; here signs, spaces and trailing letters are
    // refused and *value stays untouched.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < low || v > high) return false;
    *value = static_cast<int>(v);
    return true;
}

bool IsOption(const std::string& w) {
    // A lone "-" or an empty word is no option and is taken as a folder.
    return w.size() > 1 && w[0] == '-';
}

bool IsHelp(const std::string& w) {
    return w == "--help" || w == "-h";
}

}  // namespace

Parse ParseHistory(const std::vector<std::string>& given, HistoryRequest* request,
                   std::string* error) {
    for (const std::string& w : SplitWords(given)) {
        // Words are judged in order, so help wins only when no wrong word stands before it.
        if (IsHelp(w)) return Parse::Help;
        if (IsOption(w)) {
            *error = "unknown option '" + w + "'";
            return Parse::BadUsage;
        }
        // An empty directory doubles as "none given yet", so the request must come in fresh.
        if (!request->directory.empty()) {
            *error = "only one folder can be given";
            return Parse::BadUsage;
        }
        request->directory = w;
    }
    if (request->directory.empty()) {
        *error = "no Save folder given";
        return Parse::BadUsage;
    }
    return Parse::Run;
}

Parse ParsePedigree(const std::vector<std::string>& given, PedigreeRequest* request,
                    std::string* error) {
    const std::vector<std::string> words = SplitWords(given);
    for (size_t i = 0; i < words.size(); i++) {
        const std::string& w = words[i];
        if (IsHelp(w)) return Parse::Help;
        const bool takesValue =
            w == "-o" || w == "--output" || w == "--tray" || w == "--cell" || w == "--generations";
        // Asked once for all options with a value, which lets the branches below step to
        // words[++i] without running past the end.
        if (takesValue && i + 1 >= words.size()) {
            *error = w + " needs a value";
            return Parse::BadUsage;
        }
        if (w == "-o" || w == "--output") {
            if (!request->output.empty()) {
                *error = "only one output file can be given";
                return Parse::BadUsage;
            }
            request->output = words[++i];
            // Refused here because an empty output would otherwise be reported below as one never
            // given.
            if (request->output.empty()) {
                *error = "output file must not be empty";
                return Parse::BadUsage;
            }
        } else if (w == "--tray") {
            if (!Number(words[++i], 0, kTrayCount - 1, &request->tray)) {
                *error = "--tray takes a tray from 0 to 9, not '" + words[i] + "'";
                return Parse::BadUsage;
            }
        } else if (w == "--cell") {
            const std::string& value = words[++i];
            const size_t comma = value.find(',');
            // The missing comma is tested first, since npos + 1 wraps to 0. "3,2" gives column 3
            // and row 2; "3," fails on its empty row and "3,2,1" on the comma inside "2,1".
            if (comma == std::string::npos ||
                !Number(value.substr(0, comma), 0, kColumns - 1, &request->column) ||
                !Number(value.substr(comma + 1), 0, kRows - 1, &request->row)) {
                *error =
                    "--cell takes COLUMN,ROW with a column from 0 to 9 and a row from 0 to 6"
                    ", not '" +
                    value + "'";
                return Parse::BadUsage;
            }
        } else if (w == "--generations") {
            if (!Number(words[++i], 1, kMaxPedigreeGenerations, &request->generations)) {
                *error = "--generations takes a number from 1 to " +
                         std::to_string(kMaxPedigreeGenerations) + ", not '" + words[i] + "'";
                return Parse::BadUsage;
            }
        } else if (w == "--provenance") {
            request->provenance = true;
        } else if (IsOption(w)) {
            *error = "unknown option '" + w + "'";
            return Parse::BadUsage;
        } else if (!request->directory.empty()) {
            *error = "only one folder can be given";
            return Parse::BadUsage;
        } else {
            request->directory = w;
        }
    }
    // Required parts are checked after the last word, so options and folder may come in any order.
    if (request->directory.empty()) {
        *error = "no Save folder given";
        return Parse::BadUsage;
    }
    if (request->tray < 0) {
        *error = "no tray given (--tray T)";
        return Parse::BadUsage;
    }
    // The column stands for the whole cell: a --cell that passes sets both column and row.
    if (request->column < 0) {
        *error = "no cell given (--cell C,R)";
        return Parse::BadUsage;
    }
    if (request->output.empty()) {
        *error = "no output picture given (-o OUT.png)";
        return Parse::BadUsage;
    }
    return Parse::Run;
}
