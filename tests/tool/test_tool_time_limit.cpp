// plant-tool render and sheet --time-limit: a drawing that runs out of time writes nothing and
// exits 1, one that takes over a second shows a progress bar, and a quick one is as without.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hanging_plants.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace {

// Tray 0 of the fixed clock, with never-ending plants in cells (0, 0) and (7, 3).
std::vector<Plant> TrayWithNeverEndingPlants() {
    std::vector<Plant> plants = SeededTrays(kSeedOf2026)[0];
    plants[0] = plants[37] = HangingPlant(5, 0.97f, 32.0f);
    return plants;
}

TEST(ToolTimeLimit, RunningOutWritesNothingAndExitsOne) {
    ScopedWorkDir dir;
    WriteTray("hanging.plt", TrayWithNeverEndingPlants());
    const struct {
        const char* name;
        std::vector<std::string> words;
    } cases[] = {
        {"the tray", {}},
        {"the tray twice as large", {"--size", "1600x1120"}},
        {"one plant", {"--cell", "0,0"}},
        {"one plant, large", {"--cell", "7,3", "--size", "4000x3000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An older picture at the target stays exactly as it was.
        WriteFile("old.png", Bytes{1, 2, 3});
        std::vector<std::string> words = {"render",  "hanging.plt",  "-o",
                                          "old.png", "--time-limit", "0.3"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const ToolRun run = RunTool(words);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("plant-tool render: the drawing took longer than the time limit "
                               "of 0.3 s; old.png was not written"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(FileBytes("old.png"), (Bytes{1, 2, 3}));
        // Within the first second no progress bar shows.
        EXPECT_EQ(run.err.find('%'), std::string::npos) << run.err;
    }
}

// A Save folder with one never-ending tray among sound ones.
TEST(ToolTimeLimit, SheetRunningOutWritesNothing) {
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    WriteTray("Save/Tray0.plt", trays[0]);
    WriteTray("Save/Tray4.plt", TrayWithNeverEndingPlants());
    WriteTray("Save/Tray9.plt", trays[9]);
    const ToolRun run = RunTool({"sheet", "Save", "-o", "sheet.png", "--time-limit", "1.3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("plant-tool sheet: the drawing took longer than the time limit of 1.3 "
                           "s; sheet.png was not written"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("\rplant-tool sheet: ["), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists("sheet.png"));

    // Without the never-ending tray the same limit changes nothing.
    std::filesystem::remove("Save/Tray4.plt");
    ASSERT_EQ(RunTool({"sheet", "Save", "-o", "plain.png"}).status, 0);
    const ToolRun limited = RunTool({"sheet", "Save", "-o", "limited.png", "--time-limit", "60"});
    ASSERT_EQ(limited.status, 0) << limited.err;
    EXPECT_EQ(limited.err, "");
    EXPECT_EQ(FileBytes("plain.png"), FileBytes("limited.png"));
}

TEST(ToolTimeLimit, DrawingOverASecondShowsAProgressBar) {
    ScopedWorkDir dir;
    WriteTray("hanging.plt", TrayWithNeverEndingPlants());
    const ToolRun run = RunTool({"render", "hanging.plt", "-o", "t.png", "--time-limit", "1.6"});
    EXPECT_EQ(run.status, 1);
    // The bar is redrawn in place: a carriage return, the subcommand, the bar and a percentage;
    // the 68 finished cells of 70 show.
    EXPECT_NE(run.err.find("\rplant-tool render: ["), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("]  97%"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.back(), '\n');
    EXPECT_FALSE(std::filesystem::exists("t.png"));
}

// A limit the drawing keeps to changes nothing: the same picture, nothing on standard error.
TEST(ToolTimeLimit, QuickDrawingIsTheSameAsWithoutALimit) {
    ScopedWorkDir dir;
    WriteTray("t.plt", SeededTrays(kSeedOf2026)[kBushyTray]);
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--cell", "0,6"}, {"--size", "1600x1120"}}) {
        std::vector<std::string> plain = {"render", "t.plt", "-o", "plain.png"};
        plain.insert(plain.end(), extra.begin(), extra.end());
        std::vector<std::string> limited = {"render", "t.plt", "-o", "limited.png",
                                            "--time-limit=60"};
        limited.insert(limited.end(), extra.begin(), extra.end());
        ASSERT_EQ(RunTool(plain).status, 0);
        const ToolRun run = RunTool(limited);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(FileBytes("plain.png"), FileBytes("limited.png"));
    }
}

TEST(ToolTimeLimit, OnlyPlainDecimalSecondsAboveZero) {
    for (const char* bad : {"0", "0.0", "-1", "abc", "1e3", ".5", "5.", "2s", " 2", "1000001"}) {
        const ToolRun run = RunTool({"render", "t.plt", "-o", "x.png", "--time-limit", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("--time-limit takes a number of seconds above 0"), std::string::npos)
            << bad << ": " << run.err;
    }
    const ToolRun missing = RunTool({"render", "t.plt", "-o", "x.png", "--time-limit"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--time-limit needs a value"), std::string::npos);
    const ToolRun sheet = RunTool({"sheet", "Save", "-o", "x.png", "--time-limit", "soon"});
    EXPECT_EQ(sheet.status, 2);
    EXPECT_NE(sheet.err.find("plant-tool sheet: --time-limit takes a number of seconds above 0"),
              std::string::npos)
        << sheet.err;
}

}  // namespace
