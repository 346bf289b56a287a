// Reading a subcommand's words through its option table, and the parsers the tables use.
#include "plant_tool/options.h"

namespace {

// Turns a subcommand's words into values at the destinations its option table is bound to.
// ParseOptions splits the "--name=value" words, then walks the list once from left to right: Find
// matches a word to a table row, whose parser takes the next word if the option needs a value, and
// other words go to the positional. Parsers write straight through their pointers, so values read
// before a bad word stay written. Required options are looked for only after the walk.
std::vector<std::string> SplitAtEquals(const std::vector<std::string>& given) {
    std::vector<std::string> words;
    for (const std::string& w : given) {
        const size_t equals = w.find('=');
        // Only the long form is split: "--cell=3,4" becomes "--cell" and "3,4", while "-o=a.png"
        // stays whole and is then an unknown option.
        if (w.rfind("--", 0) == 0 && equals != std::string::npos) {
            words.push_back(w.substr(0, equals));
            // The split is at the first equals sign, so "--output=a=b.png" keeps "a=b.png" as its
            // value.
            words.push_back(w.substr(equals + 1));
        } else {
            words.push_back(w);
        }
    }
    return words;
}

bool IsHelp(const std::string& w) {
    return w == "--help" || w == "-h";
}

// A lone "-" is a word like any file name.
bool IsOption(const std::string& w) {
    return w.size() > 1 && w[0] == '-';
}

// The result points into the caller's vector, which ParseOptions needs to work out the option's
// index.
const Option* Find(const std::vector<Option>& options, const std::string& w) {
    for (const Option& option : options)
        if (w == option.name || (option.alias && w == option.alias)) return &option;
    return nullptr;
}

// Every word taken as it is goes in once and is never empty.
bool PutText(const char* noun, std::string* destination, const std::string& value,
             std::string* error) {
    // A non-empty destination is what marks the text as already given, so it must start out empty.
    if (!destination->empty()) {
        *error = std::string("only one ") + noun + " can be given";
        return false;
    }
    if (value.empty()) {
        *error = std::string(noun) + " must not be empty";
        return false;
    }
    *destination = value;
    return true;
}

// The one message for a value of the wrong kind.
bool Refuse(const std::string& name, const std::string& wants, const std::string& value,
            std::string* error) {
    *error = name + " takes " + wants + ", not '" + value + "'";
    return false;
}

std::string FromTo(Range range) {
    return "from " + std::to_string(range.low) + " to " + std::to_string(range.high);
}

}  // namespace

Parse ParseOptions(const std::vector<std::string>& given, const std::vector<Option>& options,
                   const Positional& positional, std::string* error) {
    const std::vector<std::string> words = SplitAtEquals(given);
    std::vector<bool> seen(options.size(), false);
    for (size_t i = 0; i < words.size(); i++) {
        const std::string& w = words[i];
        // The first help word or error met ends the walk, so help after an unknown option is not
        // reached.
        if (IsHelp(w)) return Parse::Help;
        const Option* option = Find(options, w);
        if (!option) {
            if (IsOption(w)) {
                *error = "unknown option '" + w + "'";
                return Parse::BadUsage;
            }
            // With a rest list, "a b c" puts a in the destination and b and c in rest; without
            // one, b is refused by PutText as a second one.
            if (positional.rest && !positional.destination->empty()) {
                positional.rest->push_back(w);
                continue;
            }
            if (!PutText(positional.noun, positional.destination, w, error)) return Parse::BadUsage;
            continue;
        }
        if (option->takesValue && i + 1 >= words.size()) {
            *error = w + " needs a value";
            return Parse::BadUsage;
        }
        // The value is taken whatever it looks like, and ++i keeps the loop from reading it again:
        // in "-o --help" the second word is a file name.
        const std::string value = option->takesValue ? words[++i] : std::string();
        if (!option->parse(w, value, error)) return Parse::BadUsage;
        // Pointer distance from the first row is the row's index, the same one that the check for
        // missing options uses.
        seen[option - options.data()] = true;
    }
    if (positional.destination->empty()) {
        *error = positional.missing;
        return Parse::BadUsage;
    }
    for (size_t k = 0; k < options.size(); k++) {
        if (options[k].missing && !seen[k]) {
            *error = options[k].missing;
            return Parse::BadUsage;
        }
    }
    return Parse::Run;
}

// The lambda copies the pointers, not what they point to, so noun and destination must outlive the
// parser.
OptionParser Text(const char* noun, std::string* destination) {
    return [=](const std::string&, const std::string& value, std::string* error) {
        return PutText(noun, destination, value, error);
    };
}

OptionParser Flag(bool* destination) {
    return [=](const std::string&, const std::string&, std::string*) {
        *destination = true;
        return true;
    };
}

OptionParser Integer(const char* noun, Range range, int* destination) {
    const std::string wants = std::string(noun) + " " + FromTo(range);
    return [=](const std::string& name, const std::string& value, std::string* error) {
        // Refuse runs only when reading failed, and its false becomes the result. For a range of 0
        // to 9, "12" leaves the destination alone and gives "takes ... from 0 to 9, not '12'".
        return ReadInteger(value, range, destination) || Refuse(name, wants, value, error);
    };
}

OptionParser Cell(Range columns, Range rows, int* column, int* row, bool* given) {
    const std::string wants =
        "COLUMN,ROW with a column " + FromTo(columns) + " and a row " + FromTo(rows);
    return [=](const std::string& name, const std::string& value, std::string* error) {
        // ReadPair stores both numbers or neither, so a good column with a bad row changes
        // nothing.
        if (!ReadPair(value, ',', columns, rows, column, row))
            return Refuse(name, wants, value, error);
        if (given) *given = true;
        return true;
    };
}

OptionParser Size(Range sides, int* width, int* height, bool* given) {
    const std::string wants = "WIDTHxHEIGHT, each " + FromTo(sides);
    return [=](const std::string& name, const std::string& value, std::string* error) {
        if (!ReadPair(value, 'x', sides, sides, width, height))
            return Refuse(name, wants, value, error);
        if (given) *given = true;
        return true;
    };
}

OptionParser Seconds(double most, double* destination) {
    return [=](const std::string& name, const std::string& value, std::string* error) {
        return ReadSeconds(value, most, destination) ||
               Refuse(name, "a number of seconds above 0, such as 2 or 0.5", value, error);
    };
}
