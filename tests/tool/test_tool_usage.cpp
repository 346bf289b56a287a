// plant-tool's command line: bad usage is one line and status 2, help is status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_fixtures.h"
#include "tool_runner.h"

namespace {

// Runs whole command lines through RunTool and tells the outcomes apart by exit status: 2 when the
// words themselves are wrong, 1 when the words are sound but a file cannot be read or written, 0
// when a picture or help comes out. Each test works in its own scratch folder and writes only the
// tray files its rows need, so a row can name a missing file to show that its words are judged
// first. The tables pair words with expected text, and one loop checks the rows alike.
TEST(ToolUsage, BadWordsGiveOneLineAndStatusTwo) {
    const struct {
        std::vector<std::string> words;
        // Searched for inside the message, so a row may hold a whole sentence or only the part
        // that tells its refusal from others. Many numbers sit on an edge: cells run from 0,0 to
        // 9,6, so 10,0 and 0,7 are each one step outside, while 70x49 keeps the tray's 10 to 7
        // shape at 7 pixels a cell and is still refused.
        const char* says;
    } cases[] = {
        {{}, "plant-tool: no command given"},
        {{"draw", "t.plt"}, "plant-tool: unknown command 'draw'"},
        {{"render"}, "plant-tool render: no tray file given"},
        {{"render", "t.plt"}, "plant-tool render: no output picture given"},
        {{"render", "t.plt", "-o"}, "plant-tool render: -o needs a value"},
        {{"render", "t.plt", "u.plt", "-o", "x.png"}, "only one tray file"},
        {{"render", "t.plt", "-o", "x.png", "-o", "y.png"}, "only one output file"},
        {{"render", "t.plt", "-o", "x.png", "--zoom", "2"}, "unknown option '--zoom'"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "10,0"}, "--cell takes COLUMN,ROW"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "0,7"}, "--cell takes COLUMN,ROW"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "-1,2"}, "--cell takes COLUMN,ROW"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3"}, "--cell takes COLUMN,ROW"},
        {{"render", "t.plt", "-o", "x.png", "--cell=3,x"}, "not '3,x'"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "0x600"}, "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "16385x600"},
         "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "800 x 600"},
         "--size takes"},
        // Only plain decimal numbers: no sign, space, point, exponent or hexadecimal prefix.
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "+800x600"}, "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "800x-600"}, "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", " 800x600"}, "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "800x600 "}, "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "800.0x600"},
         "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "8e2x600"}, "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "0x320x600"},
         "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "800x600x"}, "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--cell", "3,2", "--size", "00000000016385x600"},
         "--size takes"},
        {{"render", "t.plt", "-o", "x.png", "--size", "800x600"}, "a tray is drawn in its shape"},
        {{"render", "t.plt", "-o", "x.png", "--size", "70x49"}, "a tray is drawn in its shape"},
        {{"render", "t.plt", "-o", "x.png", "--size", "161x112"}, "a tray is drawn in its shape"},
        {{"render", "t.plt", "-o", "x.png", "--size", "1601x1120"}, "a tray is drawn in its shape"},
        {{"render", "t.plt", "-o", "x.png", "--line-width", "0"},
         "--line-width takes a number of pixels from 1 to 64, not '0'"},
        {{"render", "t.plt", "-o", "x.png", "--line-width", "65"}, "--line-width takes"},
        {{"render", "t.plt", "-o", "x.png", "--line-width", "2.5"}, "--line-width takes"},
        // The output's name says its format, and only PNG and SVG pictures are written.
        {{"render", "t.plt", "-o", "x.gif"},
         "plant-tool render: x.gif: plant-tool writes PNG and SVG pictures only; name the output "
         ".png or .svg"},
        {{"render", "t.plt", "--cell", "1,1", "-o", "x.png.jpg"}, "writes PNG and SVG pictures"},
        {{"render", "t.plt", "-o", "png"}, "writes PNG and SVG pictures only"},
        {{"render", "t.plt", "-o", "pictures.svg/x"}, "writes PNG and SVG pictures only"},
        {{"sheet", "Save", "-o", "sheet.pdf"}, "plant-tool sheet: sheet.pdf: plant-tool writes"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1", "-o", "tree.gif"},
         "plant-tool pedigree: tree.gif: plant-tool writes"},
        {{"sheet", "-o", "x.png"}, "plant-tool sheet: no folder of tray files given"},
        {{"sheet", "Save"}, "plant-tool sheet: no output picture given"},
        {{"info"}, "plant-tool info: no tray file given"},
        {{"info", "a.plt", "b.plt"}, "plant-tool info: only one tray file can be given"},
        {{"info", "-v", "a.plt"}, "plant-tool info: unknown option '-v'"},
        {{"code", "--cell", "1,1"}, "plant-tool code: no tray file given"},
        {{"code", "t.plt"}, "plant-tool code: no cell given (--cell C,R)"},
        {{"code", "Save", "--cell", "1,1", "--album", "fern"}, "one plant at a time"},
        {{"code", "Save", "--gone", "12", "--album", "fern"}, "one plant at a time"},
        {{"code", "Save", "--gone", "x12"}, "--gone takes the id of a gone plant"},
        {{"code", "Save", "--gone", "0"}, "--gone takes the id of a gone plant"},
        {{"code", "Save", "--gone", "99999999999999999999"}, "--gone takes the id"},
        {{"code", "Save", "--album", ""}, "--album takes the name of a plant"},
        {{"album"}, "plant-tool album: no Save folder given"},
        {{"gone", "a", "b"}, "plant-tool gone: only one folder"},
        {{"code", "t.plt", "u.plt", "--cell", "1,1"}, "only one tray file"},
        {{"put", "t.plt", "PB1AAA"}, "plant-tool put: no cell given (--cell C,R)"},
        {{"put", "t.plt", "--cell", "1,1"}, "plant-tool put: no plant code given"},
        {{"put", "t.plt", "--cell", "1,7", "PB1AAA"}, "--cell takes COLUMN,ROW"},
        {{"put", "t.plt", "--cell", "1,1", "-", "PB1AAA"}, "- reads the plant code from standard"},
    };
    // No tray is written here, so t.plt does not exist. A tool that opened it first would end with
    // status 1 and a cannot-read message, as none.plt does further down; status 2 shows the words
    // were refused before that.
    ScopedWorkDir dir;
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        SCOPED_TRACE(shown);
        const ToolRun run = RunTool(c.words);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Stops here on empty text, which the next check would let through: find gives npos, and
        // size() - 1 wraps from 0 to the same value.
        ASSERT_FALSE(run.err.empty());
        // The first line break has to be the last character, which rules out both a second line
        // and a missing break at the end: for a message of 30 characters and its break, size is 31
        // and find must give 30.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        // Nothing is read or written on bad usage.
        EXPECT_FALSE(std::filesystem::exists("x.png"));
        EXPECT_FALSE(std::filesystem::exists("x.svg"));
    }
}

// Leading zeros keep a number plain; they do not count against its length.
TEST(ToolUsage, LeadingZerosAreStillPlainDecimalNumbers) {
    ScopedWorkDir dir;
    WriteTray("good.plt", BareTray());
    const ToolRun run = RunTool(
        {"render", "good.plt", "--cell", "00,06", "--size", "0000000000320x0240", "-o", "x.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture picture;
    // The third argument makes ReadPng stop after the header: width and height are filled but
    // pixels stays empty, so At must not be used on this picture.
    ASSERT_TRUE(ReadPng("x.png", &picture, true));
    // Read as octal, 0320 and 0240 would be 208 and 160, so these sizes also show that a leading
    // zero does not change the base.
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 240);
}

// Help wins over whatever else the words lack: render t.plt -h has no output and put t.plt --help
// has neither cell nor code, yet both end with status 0 in a folder where t.plt does not exist.
TEST(ToolUsage, EverySubcommandHasHelp) {
    const struct {
        std::vector<std::string> words;
        const char* begins;
    } cases[] = {
        {{"--help"}, "usage: plant-tool COMMAND"},
        {{"render", "--help"}, "usage: plant-tool render FILE"},
        {{"render", "t.plt", "-h"}, "usage: plant-tool render FILE"},
        {{"sheet", "--help"}, "usage: plant-tool sheet DIR"},
        {{"info", "--help"}, "usage: plant-tool info FILE"},
        {{"code", "--help"}, "usage: plant-tool code FILE"},
        {{"put", "t.plt", "--help"}, "usage: plant-tool put FILE"},
    };
    ScopedWorkDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.begins);
        const ToolRun run = RunTool(c.words);
        EXPECT_EQ(run.status, 0);
        // Searching backwards from position 0 can only match at the very start, so 0 means the
        // text begins with these words and npos that it does not; the rest of the help is left
        // free to change.
        EXPECT_EQ(run.out.rfind(c.begins, 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// Files the tool cannot use are status 1, with the file named, and no picture is left.
TEST(ToolUsage, UnusableFilesGiveStatusOne) {
    ScopedWorkDir dir;
    WriteFile("short.plt", Bytes(30, 0));
    // A sound tray, so that the row writing to no/such/folder gets past reading and fails only at
    // the output.
    WriteTray("good.plt", BareTray());
    const struct {
        std::vector<std::string> words;
        // Held without the line break, which the comparison adds, so that the same text serves as
        // the trace label.
        const char* says;
    } cases[] = {
        {{"render", "none.plt", "-o", "x.png"},
         "plant-tool render: cannot read none.plt: No such file or directory"},
        {{"render", "short.plt", "--cell", "1,1", "-o", "x.png"},
         "plant-tool render: short.plt is damaged at byte 28: plant 0, chromosome 1: the file "
         "ends inside angle (2 of 4 bytes left)"},
        {{"render", "good.plt", "-o", "no/such/folder/x.png"},
         "plant-tool render: cannot write no/such/folder/x.png: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ToolRun run = RunTool(c.words);
        EXPECT_EQ(run.status, 1);
        // Compared whole, unlike the fragments looked for on bad usage: a further line, such as a
        // second message, fails the row.
        EXPECT_EQ(run.err, std::string(c.says) + "\n");
        EXPECT_FALSE(std::filesystem::exists("x.png"));
        EXPECT_FALSE(std::filesystem::exists("x.svg"));
    }
}

}  // namespace
