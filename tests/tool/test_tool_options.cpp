// plant-tool's option table parser and number reader, on a table of every kind of option.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plant_tool/options.h"

namespace {

// What one command line leaves in the destinations of the table below.
struct Values {
    std::string file;
    std::string output;
    int count = -1;
    bool hasCell = false;
    int column = -1;
    int row = -1;
    int width = -1;
    int height = -1;
    double seconds = 0;
    bool flag = false;
};

Parse ParseCase(const std::vector<std::string>& words, Values* v, std::string* error) {
    const std::vector<Option> options = {
        {"--output", "-o", kTakesValue, Text("output file", &v->output), "no output given"},
        {"--count", nullptr, kTakesValue, Integer("a count", {1, 7}, &v->count)},
        {"--cell", nullptr, kTakesValue, Cell({0, 9}, {0, 6}, &v->column, &v->row, &v->hasCell)},
        {"--size", nullptr, kTakesValue, Size({1, 16384}, &v->width, &v->height)},
        {"--time-limit", nullptr, kTakesValue, Seconds(1e6, &v->seconds)},
        {"--flag", nullptr, kFlag, Flag(&v->flag)},
    };
    return ParseOptions(words, options, {"tray file", &v->file, "no tray file given"}, error);
}

std::string Shown(const Values& v) {
    char text[200];
    std::snprintf(text, sizeof text, "%s %s count %d cell %d %d,%d size %dx%d %g%s", v.file.c_str(),
                  v.output.c_str(), v.count, v.hasCell, v.column, v.row, v.width, v.height,
                  v.seconds, v.flag ? " flag" : "");
    return text;
}

TEST(ToolOptions, ReadsWordsThroughTheTable) {
    const struct {
        std::vector<std::string> words;
        Parse parse;
        // The values on Run, the message on BadUsage.
        const char* gives;
    } cases[] = {
        {{"t.plt", "-o", "x.png"}, Parse::Run, "t.plt x.png count -1 cell 0 -1,-1 size -1x-1 0"},
        {{"--output=x.png", "--count=7", "--cell", "9,6", "--size", "1x16384", "--time-limit",
          "0.5", "--flag", "t.plt"},
         Parse::Run,
         "t.plt x.png count 7 cell 1 9,6 size 1x16384 0.5 flag"},
        // Repeated: a number's last value stands; text goes in once.
        {{"t.plt", "-o", "x", "--count", "2", "--count", "3", "--cell", "1,1", "--cell", "2,2"},
         Parse::Run,
         "t.plt x count 3 cell 1 2,2 size -1x-1 0"},
        {{"t.plt", "-o", "x", "--output", "y"},
         Parse::BadUsage,
         "only one output file can be given"},
        {{"t.plt", "u.plt", "-o", "x"}, Parse::BadUsage, "only one tray file can be given"},
        {{"t.plt", "-o", ""}, Parse::BadUsage, "output file must not be empty"},
        {{"", "-o", "x"}, Parse::BadUsage, "tray file must not be empty"},
        // Missing: the positional before the options, a value at the end of the words.
        {{}, Parse::BadUsage, "no tray file given"},
        {{"-o", "x"}, Parse::BadUsage, "no tray file given"},
        {{"t.plt"}, Parse::BadUsage, "no output given"},
        {{"t.plt", "-o"}, Parse::BadUsage, "-o needs a value"},
        {{"t.plt", "-o", "x", "--count"}, Parse::BadUsage, "--count needs a value"},
        {{"t.plt", "-o", "x", "--cell="},
         Parse::BadUsage,
         "--cell takes COLUMN,ROW with a column from 0 to 9 and a row from 0 to 6, not ''"},
        // A value is whatever word follows, even one that looks like an option.
        {{"t.plt", "-o", "--help"}, Parse::Run, "t.plt --help count -1 cell 0 -1,-1 size -1x-1 0"},
        // Unknown options, and a flag given a value: that value is a word of its own.
        {{"t.plt", "-o", "x", "--zoom", "2"}, Parse::BadUsage, "unknown option '--zoom'"},
        {{"t.plt", "-o", "x", "--"}, Parse::BadUsage, "unknown option '--'"},
        {{"t.plt", "-o", "x", "-O"}, Parse::BadUsage, "unknown option '-O'"},
        {{"t.plt", "-o=x"}, Parse::BadUsage, "unknown option '-o=x'"},
        {{"t.plt", "-o", "x", "--flag=yes"}, Parse::BadUsage, "only one tray file can be given"},
        {{"-", "-o", "x"}, Parse::Run, "- x count -1 cell 0 -1,-1 size -1x-1 0"},
        // Help wherever an option may stand, unless a fault comes first.
        {{"--zoom", "-h"}, Parse::BadUsage, "unknown option '--zoom'"},
        {{"-h", "--zoom"}, Parse::Help, ""},
        {{"--help=me"}, Parse::Help, ""},
        // Odd numbers.
        {{"t.plt", "-o", "x", "--count", "0"},
         Parse::BadUsage,
         "--count takes a count from 1 to 7, not '0'"},
        {{"t.plt", "-o", "x", "--count", "8"},
         Parse::BadUsage,
         "--count takes a count from 1 to 7, not '8'"},
        {{"t.plt", "-o", "x", "--count", "000000007"},
         Parse::Run,
         "t.plt x count 7 cell 0 -1,-1 size -1x-1 0"},
        {{"t.plt", "-o", "x", "--count", "00000000000007"},
         Parse::Run,
         "t.plt x count 7 cell 0 -1,-1 size -1x-1 0"},
        {{"t.plt", "-o", "x", "--count", "1000000007"},
         Parse::BadUsage,
         "--count takes a count from 1 to 7, not '1000000007'"},
        {{"t.plt", "-o", "x", "--count", "99999999999999999999"},
         Parse::BadUsage,
         "--count takes a count from 1 to 7, not '99999999999999999999'"},
        {{"t.plt", "-o", "x", "--cell", "3,4,5"},
         Parse::BadUsage,
         "--cell takes COLUMN,ROW with a column from 0 to 9 and a row from 0 to 6, not '3,4,5'"},
        {{"t.plt", "-o", "x", "--cell", ",4"},
         Parse::BadUsage,
         "--cell takes COLUMN,ROW with a column from 0 to 9 and a row from 0 to 6, not ',4'"},
        {{"t.plt", "-o", "x", "--size", "800X600"},
         Parse::BadUsage,
         "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '800X600'"},
        {{"t.plt", "-o", "x", "--size", "0x1"},
         Parse::BadUsage,
         "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '0x1'"},
        {{"t.plt", "-o", "x", "--time-limit", "1000000"},
         Parse::Run,
         "t.plt x count -1 cell 0 -1,-1 size -1x-1 1e+06"},
        {{"t.plt", "-o", "x", "--time-limit", "0.000000001"},
         Parse::Run,
         "t.plt x count -1 cell 0 -1,-1 size -1x-1 1e-09"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& w : c.words) shown += "'" + w + "' ";
        SCOPED_TRACE(shown);
        Values values;
        std::string error;
        const Parse parse = ParseCase(c.words, &values, &error);
        EXPECT_EQ(static_cast<int>(parse), static_cast<int>(c.parse)) << error;
        if (parse == Parse::Run) {
            EXPECT_EQ(Shown(values), c.gives);
        } else if (parse == Parse::BadUsage) {
            EXPECT_EQ(error, c.gives);
        }
    }
}

// Seconds past those the time limit tests try: digits around at most one point, with digits
// on both sides, seven before it and nine after, above 0 and in range.
TEST(ToolOptions, SecondsAreRefusedUnlessPlain) {
    for (const char* bad : {"", "+1", "inf", "nan", "2 ", "0x10", "1.2.3", "00000001",
                            "0.0000000001", "1000000.000000001"}) {
        SCOPED_TRACE(bad);
        double seconds = 7;
        EXPECT_FALSE(ReadSeconds(bad, 1e6, &seconds));
        EXPECT_EQ(seconds, 7);
    }
}

// A pair that fails on its second number leaves the first as it was.
TEST(ToolOptions, AFailedPairWritesNothing) {
    int a = -1;
    int b = -1;
    EXPECT_FALSE(ReadPair("3,x", ',', {0, 9}, {0, 6}, &a, &b));
    EXPECT_FALSE(ReadPair("3,7", ',', {0, 9}, {0, 6}, &a, &b));
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
}

}  // namespace
