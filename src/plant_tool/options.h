// plant-tool's option tables, and the one parser that reads a subcommand's words through them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plant_tool/number_reader.h"

enum class Parse { Run, Help, BadUsage };

// Reads an option's value (empty for a flag) into the destination it was made with; false
// with *error set when the value is none of its kind. name is the option as it was typed.
using OptionParser =
    std::function<bool(const std::string& name, const std::string& value, std::string* error)>;

constexpr bool kTakesValue = true;
constexpr bool kFlag = false;

struct Option {
    const char* name;
    // A second name for it, such as "-o" beside "--output", or nullptr.
    const char* alias;
    bool takesValue;
    OptionParser parse;
    // Said when the option is left out, such as "no tray given (--tray T)"; nullptr if it may be.
    const char* missing = nullptr;
};

// The one word of a subcommand that is no option: its file or folder.
struct Positional {
    // What it is, as the messages name it: "tray file".
    const char* noun;
    std::string* destination;
    const char* missing;
    // When not null, the words after the first that are no options go here in turn, rather
    // than being refused as a second one.
    std::vector<std::string>* rest = nullptr;
};

// Reads the words after a subcommand, in order: "--name=value" counts as "--name value",
// -h or --help anywhere an option may stand asks for the help. Options left out keep what
// their destinations held; those with a missing message are checked after the positional.
Parse ParseOptions(const std::vector<std::string>& words, const std::vector<Option>& options,
                   const Positional& positional, std::string* error);

// The parsers of the option tables, each bound to its destination. given, when not null, is
// set once a value was read.
OptionParser Text(const char* noun, std::string* destination);
OptionParser Flag(bool* destination);
// A number described by noun, as in "--tray takes a tray from 0 to 9".
OptionParser Integer(const char* noun, Range range, int* destination);
OptionParser Cell(Range columns, Range rows, int* column, int* row, bool* given = nullptr);
OptionParser Size(Range sides, int* width, int* height, bool* given = nullptr);
OptionParser Seconds(double most, double* destination);
