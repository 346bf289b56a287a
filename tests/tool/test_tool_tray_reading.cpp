// The subcommands that work on one tray read it one way and say in the same words why they
// cannot: info alone gives a damaged file as its verdict on the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_fixtures.h"
#include "tool_runner.h"

namespace {

// Runs one table of command lines that cannot get a tray, because the file is missing, the name is
// a folder or the bytes stop short, and compares the whole of standard error with the expected
// text. One scratch folder serves every row, with short.plt as its only tray file, so none.plt is
// missing and . is a folder.
TEST(ToolTrayReading, EverySubcommandSaysWhyItCannotReadTheTray) {
    ScopedWorkDir dir;
    // The angle that starts at byte 28 needs four bytes, and a file of 30 has 30 - 28 = 2 left.
    WriteFile("short.plt", Bytes(30, 0));
    const std::string damage =
        "short.plt is damaged at byte 28: plant 0, chromosome 1: the file ends inside angle (2 "
        "of 4 bytes left)\n";
    const struct {
        std::vector<std::string> words;
        // Only labels the trace; the run takes its file from words.
        const char* file;
        std::string says;
    } cases[] = {
        {{"render", "none.plt", "-o", "out.png"},
         "none.plt",
         "plant-tool render: cannot read none.plt: No such file or directory\n"},
        {{"render", ".", "-o", "out.png"},
         ".",
         "plant-tool render: cannot read .: it is a folder\n"},
        {{"render", "short.plt", "-o", "out.png"}, "short.plt", "plant-tool render: " + damage},
        {{"render", "short.plt", "--cell", "1,1", "-o", "out.png"},
         "short.plt",
         "plant-tool render: " + damage},
        {{"code", "short.plt", "--cell", "0,0"}, "short.plt", "plant-tool code: " + damage},
        {{"info", "none.plt"},
         "none.plt",
         "plant-tool info: cannot read none.plt: No such file or directory\n"},
        {{"info", "short.plt"},
         "short.plt",
         "short.plt: damaged at byte 28: plant 0, chromosome 1: the file ends inside angle (2 of "
         "4 bytes left)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.file);
        const ToolRun run = RunTool(c.words);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.says);
        EXPECT_FALSE(std::filesystem::exists("out.png"));
    }
}

}  // namespace
