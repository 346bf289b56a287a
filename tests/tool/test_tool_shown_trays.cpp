// plant-tool code, info, render and sheet on a Save folder that plant-breeder holds: the trays
// as the history holds them, said in one line; refused where the history cannot say; and the
// files as they are once nothing holds the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codes/plant_code.h"
#include "files/save_lock.h"
#include "history_fixtures.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPastedTray = 5, kPastedCell = 17;

// A Save folder as a running program leaves it: the ten tray files as it read them at
// start-up, its history open and holding a paste into tray 5 (7,1) made since, and its lock.
class ShownTrays : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(kSaveDirectory);
        trays = MakeTrays(kSeedOf2026);
        for (int t = 0; t < kTrayCount; t++)
            WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays->trays[t].plants);
        StartHistory(&store, kHistoryFileName, trays.get());
        pasted = trays->trays[2].plants[40];
        trays->trays[kPastedTray].plants[kPastedCell] = pasted;
        ASSERT_TRUE(RecordPaste(store, kPastedTray, kPastedCell, pasted)) << store.error;
        ASSERT_EQ(TakeSaveLock(kSaveDirectory, &lock), SaveLock::Held);
    }
    void TearDown() override {
        if (lock >= 0) close(lock);
        CloseHistoryStore(&store);
    }
    // The trays as the screen shows them, as files of a folder nobody holds.
    void WriteShownCopy() {
        fs::create_directory("Shown");
        for (int t = 0; t < kTrayCount; t++)
            WriteTray("Shown/Tray" + std::to_string(t) + ".plt", trays->trays[t].plants);
    }
    ScopedWorkDir dir;
    std::unique_ptr<TenTrays> trays;
    HistoryStore store;
    Plant pasted{Plant::Blank};
    int lock = -1;
};

const char kSaysTray5[] =
    "plant-tool %s: Save/ is in use by plant-breeder: tray 5 is read from its history, as the "
    "screen shows it\n";

std::string Says(const char* format, const char* command) {
    char text[256];
    std::snprintf(text, sizeof text, format, command);
    return text;
}

}  // namespace

TEST_F(ShownTrays, CodeGivesThePlantOnShow) {
    const ToolRun run = RunTool({"code", "Save/Tray5.plt", "--cell", "7,1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, PlantCode(pasted) + "\n");
    EXPECT_EQ(run.err, Says(kSaysTray5, "code"));
    // Another cell of the tray is as the file holds it too, and so is the file itself.
    const ToolRun other = RunTool({"code", "Save/Tray5.plt", "--cell", "0,0"});
    EXPECT_EQ(other.out, PlantCode(trays->trays[kPastedTray].plants[0]) + "\n");
    // The folder however it is named.
    EXPECT_EQ(RunTool({"code", "Save/../Save/Tray5.plt", "--cell", "7,1"}).out,
              PlantCode(pasted) + "\n");
}

// info, render and sheet say what they say of the same trays in a folder nobody holds.
TEST_F(ShownTrays, InfoRenderAndSheetShowTheTraysOnShow) {
    WriteShownCopy();
    const ToolRun info = RunTool({"info", "Save/Tray5.plt"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.err, Says(kSaysTray5, "info"));
    const ToolRun shownInfo = RunTool({"info", "Shown/Tray5.plt"});
    EXPECT_EQ(info.out.substr(info.out.find(':')), shownInfo.out.substr(shownInfo.out.find(':')));

    const ToolRun render = RunTool({"render", "Save/Tray5.plt", "-o", "held.png"});
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(render.err, Says(kSaysTray5, "render"));
    ASSERT_EQ(RunTool({"render", "Shown/Tray5.plt", "-o", "shown.png"}).status, 0);
    EXPECT_TRUE(FileBytes("held.png") == FileBytes("shown.png"));

    const ToolRun sheet = RunTool({"sheet", "Save", "-o", "held-sheet.png"});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_EQ(sheet.err,
              "plant-tool sheet: Save/ is in use by plant-breeder: the trays are read from its "
              "history, as the screen shows them\n");
    ASSERT_EQ(RunTool({"sheet", "Shown", "-o", "shown-sheet.png"}).status, 0);
    EXPECT_TRUE(FileBytes("held-sheet.png") == FileBytes("shown-sheet.png"));
}

// Where the history cannot say what the screen shows, each command refuses, status 1.
TEST_F(ShownTrays, RefusedWhereTheHistoryCannotSay) {
    const struct {
        const char* what;
        std::function<void(HistoryStore*)> make;
        const char* reason;
    } cases[] = {
        {"the history kept in memory: nobody holds the file",
         [](HistoryStore* held) { CloseHistoryStore(held); },
         "it keeps its history in memory for this run"},
        {"no history in the folder",
         [](HistoryStore* held) {
             CloseHistoryStore(held);
             fs::remove(kHistoryFileName);
         },
         "it keeps no history there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(&store);
        for (const char* command : {"code", "info", "render"}) {
            std::vector<std::string> words = {command, "Save/Tray5.plt"};
            if (std::string(command) == "code") words.insert(words.end(), {"--cell", "7,1"});
            if (std::string(command) == "render") words.insert(words.end(), {"-o", "t.png"});
            const ToolRun run = RunTool(words);
            EXPECT_EQ(run.status, 1) << command;
            EXPECT_EQ(run.out, "") << command;
            EXPECT_EQ(run.err, std::string("plant-tool ") + command +
                                   ": Save/ is in use by plant-breeder, and tray 5 cannot be "
                                   "told as it shows it: " +
                                   c.reason + "; quit it first\n");
        }
        const ToolRun sheet = RunTool({"sheet", "Save", "-o", "s.png"});
        EXPECT_EQ(sheet.status, 1);
        EXPECT_EQ(sheet.err, std::string("plant-tool sheet: Save/ is in use by plant-breeder, "
                                         "and its trays cannot be told as it shows it: ") +
                                 c.reason + "; quit it first\n");
        EXPECT_FALSE(fs::exists("t.png") || fs::exists("s.png"));
    }
}

// With the folder free, or for a file that is not one of its trays, the files are read as
// they are, without a word.
TEST_F(ShownTrays, FilesAreReadAsTheyAreOtherwise) {
    WriteTray("Save/Spare.plt", trays->trays[kPastedTray].plants);
    const ToolRun spare = RunTool({"code", "Save/Spare.plt", "--cell", "7,1"});
    EXPECT_EQ(spare.status, 0);
    EXPECT_EQ(spare.out, PlantCode(pasted) + "\n");
    EXPECT_EQ(spare.err, "");
    close(lock);
    lock = -1;
    const std::string inFile = PlantCode(SeededTrays(kSeedOf2026)[kPastedTray][kPastedCell]);
    ASSERT_NE(inFile, PlantCode(pasted));
    for (const char* command : {"code", "info"}) {
        std::vector<std::string> words = {command, "Save/Tray5.plt"};
        if (std::string(command) == "code") words.insert(words.end(), {"--cell", "7,1"});
        const ToolRun run = RunTool(words);
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.err, "") << command;
        if (std::string(command) == "code") {
            EXPECT_EQ(run.out, inFile + "\n");
        }
    }
}
