// plant-tool album, gone, code --album / --gone and sheet --album: a history's kept and gone
// plants listed, printed as codes and drawn, from a schema-3 file too, and their errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "codes/plant_code.h"
#include "history/album.h"
#include "history/genome_store.h"
#include "history/gone_plants.h"
#include "history_fixtures.h"
#include "old_schemas.h"
#include "plant_tool/sheet_layout.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace fs = std::filesystem;

namespace {

// The expected times in the tests are this start plus a number of minutes. SetUp moves g_now on by
// 60 before each keep, before the rename and forget together, and before the breeding, so fern is
// kept at 00:01:00, moss at 00:02:00, the plant from nowhere at 00:04:00, and the breeding falls
// at 00:06:00. A step added in between shifts every later time.
constexpr int64_t kStart = 1767225600;  // 2026-01-01 00:00:00 UTC
// At namespace scope because the clock lambda captures nothing and reads the time from here.
int64_t g_now = kStart;

// A Save folder whose history kept three plants (one renamed), forgot a fourth, and bred
// over tray 3, each step a minute after the one before; the store stays open, as the
// program holds it.
class ToolAlbum : public testing::Test {
protected:
    // The working directory is a member, so it exists before SetUp runs and the relative paths
    // below land in it. TZ is pinned because the tests compare printed times as text.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        fs::create_directory(kSaveDirectory);
        // The variable outlives a single test, so without this the next test in the same process
        // would start minutes late.
        g_now = kStart;
        SetHistoryClock([] { return g_now; });
        trays = MakeTrays(kSeedOf2026);
        StartHistory(&store, kHistoryFileName, trays.get());
        Keep("fern", 2, 13);
        Keep("moss", 4, 0);
        Keep("to forget", 4, 1);
        g_now += 60;
        // An empty place instead of a tray and cell: the album lists this plant as from "no tray".
        ASSERT_TRUE(KeepInAlbum(store, "from nowhere", trays->trays[6].plants[69], {}));
        g_now += 60;
        ASSERT_TRUE(RenameInAlbum(store, "moss", "moss 2.b"));
        ASSERT_TRUE(ForgetFromAlbum(store, "to forget"));
        // The genome ids of tray 3 are taken before the breeding replaces them; afterwards the
        // tests could no longer tell which plants it pushed out.
        overwritten = store.trays[3];
        g_now += 60;
        BreedAndRecord(store, trays.get(), 0, 3);
    }
    // Runs before the members are destroyed, so the store is closed while its working directory
    // still stands.
    void TearDown() override {
        CloseHistoryStore(&store);
        SetHistoryClock(nullptr);
    }
    // The cell is a plain index, row by row with ten to a row: 13 is printed as 3,1 and 24 as 4,2.
    // The function returns void because ASSERT_TRUE needs that.
    void Keep(const std::string& name, int tray, int cell) {
        g_now += 60;
        ASSERT_TRUE(KeepInAlbum(store, name, trays->trays[tray].plants[cell], {tray, cell}))
            << store.error;
    }
    ScopedWorkDir dir;
    std::unique_ptr<TenTrays> trays;
    HistoryStore store;
    std::vector<int64_t> overwritten;
};

}  // namespace

TEST_F(ToolAlbum, ListsTheAlbumNewestFirstUnderAHeader) {
    const ToolRun run = RunTool({"album", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The order and the times are those of the keeping: the plant renamed at 00:05:00 still shows
    // 00:02:00 and stands below the one kept at 00:04:00. The first column is as wide as its
    // longest name, twelve characters, plus two spaces.
    EXPECT_EQ(run.out,
              "name          kept                 from\n"
              "from nowhere  2026-01-01 00:04:00  no tray\n"
              "moss 2.b      2026-01-01 00:02:00  tray 4 cell 0,0\n"
              "fern          2026-01-01 00:01:00  tray 2 cell 3,1\n");
}

TEST_F(ToolAlbum, TheHistoryListsAlbumStepsByName) {
    const ToolRun run = RunTool({"history", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The steps keep the names of their time: "moss" is still found here after its renaming, and
    // "to forget" after the album dropped it.
    for (const char* line :
         {"  keep       album   \"fern\"\n", "  rename     album   \"moss\" to \"moss 2.b\"\n",
          "  forget     album   \"to forget\"\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST_F(ToolAlbum, PrintsTheCodeOfAnAlbumPlantOrAGonePlant) {
    ToolRun run = RunTool({"code", "Save", "--album", "moss 2.b"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Nothing was bred into tray 4, so its cell 0 in memory is still the plant that was kept.
    EXPECT_EQ(run.out, PlantCode(trays->trays[4].plants[0]) + "\n");

    // Tray 3 in memory holds the children by now, so the expected plant has to come from the store
    // by its old id.
    Plant gone(Plant::Blank);
    ASSERT_TRUE(LoadGenome(store, overwritten[20], &gone));
    run = RunTool({"code", "Save", "--gone", std::to_string(overwritten[20])});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, PlantCode(gone) + "\n");

    // A name dropped, a name never used, a genome that still stands in tray 0, an id that no
    // genome has, and a folder that does not exist.
    const struct {
        std::vector<std::string> words;
        const char* err;
    } failures[] = {
        {{"code", "Save", "--album", "to forget"}, "holds no plant named \"to forget\""},
        {{"code", "Save", "--album", "nothing"}, "holds no plant named \"nothing\""},
        {{"code", "Save", "--gone", std::to_string(store.trays[0][5])}, "holds no gone plant"},
        {{"code", "Save", "--gone", "999999"}, "holds no gone plant 999999"},
        {{"code", "Nowhere", "--album", "fern"}, "plant-tool code: Nowhere holds no readable"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.err);
        run = RunTool(f.words);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(f.err), std::string::npos) << run.err;
    }
}

TEST_F(ToolAlbum, ListsGonePlantsNewestFirstWithHowTheyLeft) {
    // The forgotten plant stands in tray 4 still: not gone.
    const ToolRun run = RunTool({"gone", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The expected rows come from the library's own list, and the tool's lines must follow it one
    // by one in the same order.
    std::vector<GonePlace> gone;
    ASSERT_TRUE(ListGoneGenomes(store, &gone));
    ASSERT_FALSE(gone.empty());
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    // The leading space pads the heading to three characters, the width of the ids under it.
    EXPECT_EQ(line, " id  left                 how") << "the header, ids to the right";
    size_t count = 0;
    while (std::getline(lines, line)) {
        // Stops the test before gone[count] is read past its end, should the tool print more lines
        // than the list has.
        ASSERT_LT(count, gone.size());
        EXPECT_NE(line.find(std::to_string(gone[count].genome) + "  2026-01-01 00:06:00  "
                                                                 "overwritten by breed (step "),
                  std::string::npos)
            << line;
        count++;
    }
    // Catches the opposite case, a tool that prints fewer lines than the list has.
    EXPECT_EQ(count, gone.size());
    EXPECT_NE(run.out.find(") in tray 3 cell 4,2\n"), std::string::npos) << run.out;
}

TEST_F(ToolAlbum, DrawsTheAlbumWithItsNamesBeneath) {
    for (const char* out : {"album.png", "album.svg"}) {
        const ToolRun run = RunTool({"sheet", "Save", "--album", "-o", out});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // The command names no size, so the same layout is worked out here from the default width and
    // height for the three plants kept.
    const AlbumSheetLayout layout = LayOutAlbumSheet(kSheetDefaultWidth, kSheetDefaultHeight, 3);
    Picture picture;
    ASSERT_TRUE(ReadPng("album.png", &picture));
    ASSERT_EQ(picture.width, layout.width);
    ASSERT_EQ(picture.height, layout.height);
    EXPECT_EQ(layout.columns, 3);
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        // A plant in its cell (the cell's black and its drawing), and a name under it.
        std::set<uint32_t> cell, name;
        for (int y = 0; y < layout.cellSize; y++)
            for (int x = 0; x < layout.cellSize; x++)
                cell.insert(picture.At(AlbumCellX(layout, k) + x, AlbumCellY(layout, k) + y));
        // The strip under the cell must hold exactly two colours: one would mean that no name was
        // drawn, three or more that something else reaches into it.
        for (int y = 0; y < kFontSide; y++)
            for (int x = 0; x < layout.cellSize; x++)
                name.insert(picture.At(AlbumCellX(layout, k) + x, AlbumNameY(layout, k) + y));
        EXPECT_GT(cell.size(), 2u);
        EXPECT_EQ(name.size(), 2u) << "the background and the name's grey";
    }
    const std::string svg = ReadText("album.svg");
    // The angle brackets make each name the whole text of an element, not a part of a longer one.
    for (const char* name : {">from nowhere<", ">moss 2.b<", ">fern<"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
}

TEST_F(ToolAlbum, AnOlderHistoryHasAnEmptyAlbumAndStillItsGonePlants) {
    // Closed first, because the statements below change the database file through ExecOn and not
    // through this store.
    CloseHistoryStore(&store);
    ExecOn(kHistoryFileName, "DELETE FROM step WHERE tray = -1");
    ExecOn(kHistoryFileName, kBackToVersion3);
    ToolRun run = RunTool({"album", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "name  kept  from\n");
    run = RunTool({"gone", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    // One newline for the header and one for each of the 70 plants that the breeding overwrote.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 71) << "the breeding's 70";
    run = RunTool({"sheet", "Save", "--album", "-o", "album.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("holds no plant"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists("album.png"));
    run = RunTool({"code", "Save", "--album", "fern"});
    EXPECT_EQ(run.status, 1);
    // The commands above only read the history: its version is still 3 after them, not brought up
    // to date on the way.
    EXPECT_EQ(CountIn(kHistoryFileName, "PRAGMA user_version"), 3);
    // TearDown closes the store, so it is opened again here; this also shows that a version 3 file
    // can still be opened.
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
}
