// plant-tool history and pedigree: the steps of a history as lines, a family tree as the
// program draws it, read while the history is open for writing, and their usage errors.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "history/genome_store.h"
#include "history/pedigree.h"
#include "history/pedigree_homes.h"
#include "history_fixtures.h"
#include "pictures/pedigree_picture.h"
#include "plant_tool/step_origins.h"
#include "plant_tool/text_columns.h"
#include "svg_check.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace fs = std::filesystem;

namespace {

// A Save folder whose history holds three generations bred into trays 3 and 4, a paste into
// tray 5 and an undone refill of tray 7; the store stays open, as the program holds it.
class ToolHistory : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(kSaveDirectory);
        SetHistoryClock([]() -> int64_t { return 1767225600; });  // 2026-01-01 00:00:00 UTC
        trays = MakeTrays(kSeedOf2026);
        StartHistory(&store, kHistoryFileName, trays.get());
        // A line of three generations: each bred from two children of the one before.
        BreedAndRecord(store, trays.get(), 0, 3);
        BreedAndRecord(store, trays.get(), 3, 4, 2, 3);
        BreedAndRecord(store, trays.get(), 4, 3);
        trays->trays[5].plants[17] = trays->trays[3].plants[4];
        ASSERT_TRUE(RecordPaste(store, 5, 17, trays->trays[5].plants[17]));
        trays->trays[7].Randomise();
        ASSERT_TRUE(RecordRandomise(store, 7, trays->trays[7].plants));
        TrayChange change;
        ASSERT_TRUE(UndoStep(store, &change));
    }
    void TearDown() override {
        CloseHistoryStore(&store);
        SetHistoryClock(nullptr);
    }
    ScopedWorkDir dir;
    std::unique_ptr<TenTrays> trays;
    HistoryStore store;
};

// The colours inside a cell, its frame left out.
std::set<uint32_t> ColoursInside(const Picture& picture, PedigreeCell cell) {
    std::set<uint32_t> colours;
    for (int y = cell.y + 1; y < cell.y + cell.size - 1; y++)
        for (int x = cell.x + 1; x < cell.x + cell.size - 1; x++) colours.insert(picture.At(x, y));
    return colours;
}

}  // namespace

TEST_F(ToolHistory, ListsEveryStepOldestFirst) {
    setenv("TZ", "UTC", 1);
    const ToolRun run = RunTool({"history", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string t = "2026-01-01 00:00:00";
    // Columns as wide as their widest entry: numbers to the right, words to the left.
    std::string expected;
    for (int tray = 0; tray < kTrayCount; tray++)
        expected += (tray + 1 < 10 ? " " : "") + std::to_string(tray + 1) + "  " + t +
                    "  randomise  tray " + std::to_string(tray) +
                    "  all cells                             first state\n";
    expected += "11  " + t + "  breed      tray 3  all cells  parents 0 (0,0) + 0 (1,0)\n";
    expected += "12  " + t + "  breed      tray 4  all cells  parents 3 (2,0) + 3 (3,0)\n";
    expected += "13  " + t + "  breed      tray 3  all cells  parents 4 (0,0) + 4 (1,0)\n";
    expected += "14  " + t + "  paste      tray 5  cell 7,1   from 3 (4,0)\n";
    expected += "15  " + t + "  randomise  tray 7  all cells                             undone\n";
    EXPECT_EQ(run.out, expected);
    // Read while the program's connection is open, and without changing the file.
    TrayChange change;
    EXPECT_TRUE(RedoStep(store, &change)) << store.error;
}

// The program's family tree, fitted to the default picture, and with --as-shown the picture
// of the program's pedigree screen.
TEST_F(ToolHistory, APedigreeIsTheProgramsFamilyTree) {
    for (bool asShown : {false, true}) {
        for (bool provenance : {false, true}) {
            SCOPED_TRACE(std::string(asShown ? "as shown" : "fitted") +
                         (provenance ? ", with provenance" : ", plain"));
            std::vector<std::string> words = {"pedigree", "Save", "--tray", "3",
                                              "--cell",   "4,2",  "-o",     "tree.png"};
            if (provenance) words.push_back("--provenance");
            if (asShown) words.push_back("--as-shown");
            const ToolRun run = RunTool(words);
            ASSERT_EQ(run.status, 0) << run.err;
            Picture picture;
            ASSERT_TRUE(ReadPng("tree.png", &picture));
            const int width = asShown ? 800 : 1600, height = asShown ? 560 : 1200;
            ASSERT_EQ(picture.width, width);
            ASSERT_EQ(picture.height, height);

            std::vector<PedigreeNode> tree;
            ASSERT_TRUE(LoadPedigreeOfPlant(store, trays->trays[3].plants[24], 3, &tree));
            for (int place = 0; place < 7; place++) EXPECT_TRUE(tree[place].bred) << place;
            EXPECT_FALSE(tree[7].bred) << "the first parents came from a random tray";
            LocatePedigree(store, &tree);
            MarkSharedPlants(&tree);
            EXPECT_EQ(HomeText(tree[0]), "tray 3 (4,2)");
            TestBitmap expected(width, height);
            DrawPedigree(expected, tree, {3, provenance, !asShown});
            EXPECT_EQ(DifferingInRegion(picture, 0, 0, expected, width, height), 0);
        }
    }
    // Beyond three generations the screen's layout widens and heightens the picture.
    ASSERT_EQ(RunTool({"pedigree", "Save", "--tray", "3", "--cell", "4,2", "-o", "wide.png",
                       "--generations", "4", "--as-shown"})
                  .status,
              0);
    Picture wide;
    ASSERT_TRUE(ReadPng("wide.png", &wide, true));
    EXPECT_EQ(wide.width, 1600);
    EXPECT_EQ(wide.height, 700);
}

// The same tree as an SVG, plain and coloured by origin in thicker lines: valid, and drawn
// back as the PNG but along line edges and in the labels' font.
TEST_F(ToolHistory, APedigreeSvgIsItsPngDrawnBack) {
    for (bool provenance : {false, true}) {
        SCOPED_TRACE(provenance ? "with provenance" : "plain");
        for (const char* out : {"tree.png", "tree.svg"}) {
            std::vector<std::string> words = {"pedigree", "Save", "--tray", "3",
                                              "--cell",   "4,2",  "-o",     out};
            if (provenance) words.push_back("--provenance");
            ASSERT_EQ(RunTool(words).status, 0) << out;
        }
        EXPECT_EQ(Shell("xmllint --noout tree.svg"), 0) << ReadText("shell.out");
        Picture png, back;
        ASSERT_TRUE(ReadPng("tree.png", &png));
        ASSERT_TRUE(RenderedBack("tree.svg", png, &back));
        ASSERT_EQ(back.width, png.width);
        ASSERT_EQ(back.height, png.height);
        const Agreement agreement = Compare(png, back);
        std::printf("pedigree%s: %ld pixels differ, %.2f%% of all equal\n",
                    provenance ? " with provenance" : "", agreement.differing, 100 * agreement.all);
        // The labels take much of the picture, in another font.
        EXPECT_GE(agreement.all, 0.975);
        EXPECT_EQ(Occurrences(ReadText("tree.svg"), "fill=\"none\" stroke=\"#ffffff\""), 15u);
        // Inside the bottom plant's cell (its frame left out) the pixels are the PNG's.
        const PedigreeCell cell = LayoutFittedPedigree(3, provenance, png.width, png.height)[0];
        long differing = 0;
        for (int y = cell.y + 1; y < cell.y + cell.size - 1; y++)
            for (int x = cell.x + 1; x < cell.x + cell.size - 1; x++)
                differing += png.At(x, y) != back.At(x, y);
        EXPECT_LE(differing, provenance ? 8 : 0);
    }
}

TEST_F(ToolHistory, ProvenanceColoursEachSegmentByItsChromosomesOrigin) {
    ASSERT_EQ(RunTool({"pedigree", "Save", "--tray", "3", "--cell", "4,2", "-o", "tree.png",
                       "--provenance"})
                  .status,
              0);
    Picture picture;
    ASSERT_TRUE(ReadPng("tree.png", &picture));
    // Inside the bred plant's cell (the frame left out) only the three colours and black.
    const PedigreeCell cell = LayoutFittedPedigree(3, true, picture.width, picture.height)[0];
    const std::set<uint32_t> colours = ColoursInside(picture, cell);
    for (uint32_t c : colours)
        EXPECT_TRUE(c == 0 || c == 0xFF0000 || c == 0x0000FF || c == 0xFFFFFF) << std::hex << c;
    EXPECT_TRUE(colours.count(0xFF0000) || colours.count(0x0000FF));
    // The lines are thick enough to read: no drawn pixel stands alone among black ones, as
    // those of a one-pixel diagonal do.
    long alone = 0;
    for (int y = cell.y + 2; y < cell.y + cell.size - 2; y++)
        for (int x = cell.x + 2; x < cell.x + cell.size - 2; x++)
            if (picture.At(x, y) != 0 && picture.At(x - 1, y) == 0 && picture.At(x + 1, y) == 0 &&
                picture.At(x, y - 1) == 0 && picture.At(x, y + 1) == 0)
                alone++;
    EXPECT_EQ(alone, 0);
}

// A mutation and a sweep after the steps above: their lines name the parent and strength, and
// the pedigree of a mutant has one parent, its changed chromosomes in the fourth colour.
TEST_F(ToolHistory, MutationsShowTheirParentAndStrengthAndTheirChangesInMagenta) {
    setenv("TZ", "UTC", 1);
    MutateAndRecord(store, trays.get(), 3, 6, 24, 3);
    const Plant swept = trays->trays[6].plants[12];
    MutateIntoTray(trays->trays[8], swept, 2, 1, SweepStrengths(), kw_crt_source, 600, 32);
    ASSERT_TRUE(RecordMutation(store, 8, trays->trays[8].plants, swept, 0)) << store.error;
    const std::string t = "2026-01-01 00:00:00";
    const ToolRun run = RunTool({"history", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 17u) << run.out;
    const struct {
        int step;
        const char* tray;
        const char* origin;
    } cases[] = {
        {16, "tray 6", "parent 3 (4,2), strength 3"},
        {17, "tray 8", "parent 6 (2,1), strengths 1-7 by row"},
    };
    for (const auto& c : cases) {
        const std::string& line = lines[c.step - 1];
        SCOPED_TRACE(line);
        EXPECT_EQ(line.find(std::to_string(c.step) + "  " + t + "  mutate"), 0u);
        EXPECT_NE(line.find(c.tray), std::string::npos);
        EXPECT_NE(line.find(c.origin), std::string::npos);
    }

    // Tray 8 (2,5): a mutant of strength 6 of a mutant.
    ASSERT_EQ(RunTool({"pedigree", "Save", "--tray", "8", "--cell", "2,5", "-o", "tree.png",
                       "--provenance"})
                  .status,
              0);
    Picture picture;
    ASSERT_TRUE(ReadPng("tree.png", &picture));
    std::vector<PedigreeNode> tree;
    ASSERT_TRUE(LoadPedigreeOfPlant(store, trays->trays[8].plants[52], 3, &tree));
    EXPECT_TRUE(tree[1].present && tree[3].present) << "the parent and grandparent";
    EXPECT_FALSE(tree[2].present || tree[4].present) << "a mutant has one parent";
    LocatePedigree(store, &tree);
    TestBitmap expected(1600, 1200);
    DrawPedigree(expected, tree, {3, true, true});
    EXPECT_EQ(DifferingInRegion(picture, 0, 0, expected, 1600, 1200), 0);
    const std::set<uint32_t> colours =
        ColoursInside(picture, LayoutFittedPedigree(PedigreeDepth(tree, 3), true, 1600, 1200)[0]);
    for (uint32_t c : colours)
        EXPECT_TRUE(c == 0 || c == 0xFF0000 || c == 0xFF00FF) << std::hex << c;
    EXPECT_TRUE(colours.count(0xFF00FF)) << "no segment of a changed chromosome shows";
}

// Where each breeding's parents and each paste's plant stood when the step was made, as the
// trays then held them: undone steps count only where they were still done, and a paste of a
// plant no tray held came from the clipboard.
TEST(ToolHistoryOrigins, ParentsAndSourcesAreTheCellsTheyStoodIn) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    SetHistoryClock([]() -> int64_t { return 1767225600; });
    std::unique_ptr<TenTrays> trays = MakeTrays(kSeedOf2026);
    HistoryStore store;
    StartHistory(&store, kHistoryFileName, trays.get());
    auto undo = [&] {
        TrayChange change;
        ASSERT_TRUE(UndoStep(store, &change)) << store.error;
        for (size_t k = 0; k < change.cells.size(); k++)
            trays->trays[change.tray].plants[change.cells[k]] = change.plants[k];
    };
    auto paste = [&](int tray, int cell, const Plant& plant) {
        trays->trays[tray].plants[cell] = plant;
        ASSERT_TRUE(RecordPaste(store, tray, cell, plant)) << store.error;
    };
    // 11: tray 0 bred into itself, its parents kept at their cells; 12: one of its children
    // pasted into tray 2. Both undone, then dropped by 13, bred from tray 0 as it was again.
    BreedAndRecord(store, trays.get(), 0, 0, 0, 1);
    paste(2, 10, trays->trays[0].plants[5]);
    undo();
    undo();
    BreedAndRecord(store, trays.get(), 0, 1, 2, 3);
    // 14: a plant of tray 1 pasted into tray 6; 15: a plant of tray 6 pasted within it, the
    // copy over the cell that held it; 16: a plant no tray holds.
    paste(6, 0, trays->trays[1].plants[44]);
    paste(6, 69, trays->trays[6].plants[68]);
    paste(6, 68, trays->trays[6].plants[69]);
    srand(7);
    paste(4, 0, Plant());
    // 18: bred in tray 4 from two cells of tray 6, the first also in tray 1 since 14.
    BreedAndRecord(store, trays.get(), 6, 4, 0, 5);
    CloseHistoryStore(&store);
    SetHistoryClock(nullptr);

    const ToolRun run = RunTool({"history", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 18u) << run.out;
    const struct {
        int step;
        const char* origin;
    } cases[] = {
        {11, "parents 0 (0,0) + 0 (1,0)"},
        {12, "from 0 (5,0)"},
        {13, "parents 0 (2,0) + 0 (3,0)"},
        {14, "from 1 (4,4)"},
        {15, "from 6 (8,6)"},
        {16, "from 6 (9,6)"},
        {17, "from clipboard"},
        {18, "parents 6 (0,0) + 6 (5,0)"},
    };
    // Every line's origin starts in the same column.
    size_t column = std::string::npos;
    for (const auto& c : cases) {
        const std::string& line = lines[c.step - 1];
        SCOPED_TRACE(line);
        const size_t at = line.find(c.origin);
        ASSERT_NE(at, std::string::npos);
        if (column == std::string::npos) column = at;
        EXPECT_EQ(at, column);
        EXPECT_EQ(line.find(std::to_string(c.step) + "  "), 0u);
    }
}

// Runs of dropped steps, told from the list alone: a dropped step sees the kept steps before
// it and the dropped ones of its own run, never those of an earlier run; a kept step sees no
// dropped step at all.
TEST(ToolHistoryOrigins, EachRunOfDroppedStepsSeesOnlyItself) {
    std::vector<StepSummary> steps;
    const auto paste = [&](int tray, int cell, int64_t before, int64_t after, StepState state) {
        StepSummary s;
        s.id = static_cast<int64_t>(steps.size()) + 1;
        s.kind = StepKind::Paste;
        s.tray = tray;
        s.cells = {cell};
        s.before = {before};
        s.after = {after};
        s.state = state;
        steps.push_back(s);
    };
    StepSummary first;
    first.id = 1;
    first.kind = StepKind::File;
    first.first = true;
    for (int c = 0; c < kPlantsPerTray; c++) {
        first.cells.push_back(c);
        first.after.push_back(100 + c);
    }
    steps.push_back(first);
    const StepState kept = StepState::Done, dropped = StepState::Dropped;
    paste(1, 0, 0, 500, dropped);  // 2: the first run
    paste(2, 0, 0, 500, dropped);  // 3: sees 2
    paste(3, 0, 0, 500, kept);     // 4: sees no dropped step
    paste(4, 0, 0, 600, dropped);  // 5: the second run
    paste(5, 0, 0, 500, dropped);  // 6: sees 4, not 2 or 3 of the first run
    paste(6, 0, 0, 600, dropped);  // 7: sees 5 of its own run
    paste(7, 0, 0, 700, kept);     // 8: 700 stood nowhere
    // 9: what a step found in its cell counts for itself alone: with no plants after it that
    // fit its cells, 10 does not see 800 there.
    paste(8, 1, 800, 900, dropped);
    steps.back().after.clear();
    paste(9, 0, 0, 800, dropped);
    const std::vector<std::string> origins = StepOrigins(steps);
    const char* const expected[] = {"",
                                    "from clipboard",
                                    "from 1 (0,0)",
                                    "from clipboard",
                                    "from clipboard",
                                    "from 3 (0,0)",
                                    "from 4 (0,0)",
                                    "from clipboard",
                                    "from clipboard",
                                    "from clipboard"};
    ASSERT_EQ(origins.size(), std::size(expected));
    for (size_t i = 0; i < origins.size(); i++)
        EXPECT_EQ(origins[i], expected[i]) << "step " << i + 1;
}

TEST(ToolHistoryUsage, BadWordsAndMissingHistories) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    fs::create_directory("Empty");
    WriteFile("Save/History.db", {'n', 'o', 't', ' ', 'a', ' ', 'd', 'b'});
    WriteFile("notes.txt", {'x'});
    const struct {
        std::vector<std::string> words;
        int status;
        const char* says;
    } cases[] = {
        {{"history"}, 2, "plant-tool history: no Save folder given"},
        {{"history", "a", "b"}, 2, "only one folder"},
        {{"history", "-v", "Save"}, 2, "unknown option '-v'"},
        {{"pedigree", "Save", "--cell", "1,1", "-o", "x.png"}, 2, "no tray given"},
        {{"pedigree", "Save", "--tray", "10", "--cell", "1,1", "-o", "x.png"}, 2, "--tray takes"},
        {{"pedigree", "Save", "--tray", "-1", "--cell", "1,1", "-o", "x.png"}, 2, "--tray"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "10,0", "-o", "x.png"}, 2, "--cell takes"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "0,7", "-o", "x.png"}, 2, "--cell takes"},
        {{"pedigree", "Save", "--tray", "1", "-o", "x.png"}, 2, "no cell given"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1"}, 2, "no output picture"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1", "-o", "x.png", "--generations", "0"},
         2,
         "--generations takes a number from 1 to 8"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1", "-o", "x.png", "--generations", "9"},
         2,
         "--generations takes"},
        // A size must hold the farthest generation's cells, and be a size.
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1", "-o", "x.png", "--size", "100x100"},
         2,
         "plant-tool pedigree: 3 generations do not fit in 100x100: cells of 8 pixels need more "
         "room"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1", "-o", "x.png", "--generations", "8"},
         2,
         "8 generations do not fit in 1600x1200"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1", "-o", "x.png", "--size", "1600"},
         2,
         "--size takes WIDTHxHEIGHT"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1", "-o", "x.png", "--size", "0x600"},
         2,
         "--size takes"},
        {{"pedigree", "Save", "--tray", "1", "--cell", "1,1", "-o", "x.png", "--as-shown", "--size",
          "800x560"},
         2,
         "--as-shown draws the tree at the screen's size: leave out --size"},
        {{"history", "Empty"}, 1, "Empty holds no readable history: there is no history"},
        {{"history", "Save"}, 1, "Save holds no readable history: not an SQLite file"},
        {{"pedigree", "Empty", "--tray", "1", "--cell", "1,1", "-o", "x.png"},
         1,
         "no readable history"},
        // A file where the folder belongs is named as such, whatever it holds.
        {{"history", "notes.txt"}, 1, "plant-tool history: notes.txt is a file, not a Save folder"},
        {{"history", "Save/History.db"},
         1,
         "plant-tool history: Save/History.db is a file, not a Save folder (its folder is Save)"},
        {{"pedigree", "notes.txt", "--tray", "1", "--cell", "1,1", "-o", "x.png"},
         1,
         "notes.txt is a file, not a Save folder"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        SCOPED_TRACE(shown);
        const ToolRun run = RunTool(c.words);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists("x.png"));
    // The damaged file is only read, never kept aside or changed.
    EXPECT_EQ(FileBytes("Save/History.db"), (Bytes{'n', 'o', 't', ' ', 'a', ' ', 'd', 'b'}));
    EXPECT_FALSE(fs::exists("Save/History.db-wal"));
}

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every file in folder, by name, with its bytes.
std::map<std::string, Bytes> FolderFiles(const std::string& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = FileBytes(entry.path().string());
    return files;
}

// A history of the ten first states and one breeding, left open as the program holds it.
void BredHistory(HistoryStore* store) {
    fs::create_directory(kSaveDirectory);
    SetHistoryClock([]() -> int64_t { return 1767225600; });
    std::unique_ptr<TenTrays> trays = MakeTrays(kSeedOf2026);
    StartHistory(store, kHistoryFileName, trays.get());
    BreedAndRecord(*store, trays.get(), 0, 3);
    SetHistoryClock(nullptr);
}

}  // namespace

// Whatever lies beside the history, the tool reads all of its steps and leaves every file in
// the folder as it was, and makes none there; a private copy it reads from is gone after.
TEST(ToolHistoryFiles, ReadingMakesOrChangesNoFileBesideTheHistory) {
    const struct {
        const char* name;
        bool closed;
        // Beside the closed history, or the open one's files copied without these.
        const char* journal;
        const char* leftOut;
    } cases[] = {
        {"a closed history: no log", true, nullptr, nullptr},
        {"an open history: its log and index, held by the program", false, nullptr, nullptr},
        {"a log copied without its index", false, nullptr, "-shm"},
        {"a journal left beside a closed history", true, "-journal", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        fs::create_directory("tmp");
        setenv("TMPDIR", (fs::current_path() / "tmp").c_str(), 1);
        setenv("TZ", "UTC", 1);
        HistoryStore store;
        BredHistory(&store);
        if (c.closed) CloseHistoryStore(&store);
        if (c.journal) WriteFile(std::string(kHistoryFileName) + c.journal, Bytes(512, 0));
        std::string folder = kSaveDirectory;
        if (c.leftOut) {
            folder = "Copy";
            fs::create_directory(folder);
            for (const auto& entry : fs::directory_iterator(kSaveDirectory))
                if (!EndsWith(entry.path().string(), c.leftOut))
                    fs::copy_file(entry.path(), folder / entry.path().filename());
        }
        const std::map<std::string, Bytes> before = FolderFiles(folder);
        for (const char* command : {"history", "pedigree"}) {
            std::vector<std::string> words = {command, folder};
            if (std::string(command) == "pedigree")
                words.insert(words.end(), {"--tray", "3", "--cell", "1,1", "-o", "tree.png"});
            const ToolRun run = RunTool(words);
            EXPECT_EQ(run.status, 0) << command << ": " << run.err;
            EXPECT_EQ(run.err, "");
            if (words[0] == "history") {
                EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 11) << run.out;
                EXPECT_NE(run.out.find("11  2026-01-01 00:00:00  breed      tray 3  all cells  "
                                       "parents 0 (0,0) + 0 (1,0)\n"),
                          std::string::npos)
                    << run.out;
            }
            EXPECT_EQ(FolderFiles(folder), before) << command;
            EXPECT_TRUE(fs::is_empty("tmp")) << command;
        }
        CloseHistoryStore(&store);
        unsetenv("TMPDIR");
    }
}

// A row whose values no step can have (written past the table's checks) is left out with a
// note; the steps before and after it are listed.
TEST(ToolHistoryFiles, ARowThatIsNoStepIsLeftOutWithANote) {
    ScopedWorkDir dir;
    setenv("TZ", "UTC", 1);
    HistoryStore store;
    BredHistory(&store);
    CloseHistoryStore(&store);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(kHistoryFileName, &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA ignore_check_constraints = 1;"
                           "UPDATE step SET tray = 42 WHERE id = 4;"
                           "UPDATE step SET cells = x'0580' WHERE id = 7",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const ToolRun run = RunTool({"history", "Save"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        run.err,
        "plant-tool history: Save/History.db: left out step 4: its values are not a step's\n"
        "plant-tool history: Save/History.db: left out step 7: its values are not a step's\n");
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 9) << run.out;
    EXPECT_EQ(run.out.find("\n 4  "), std::string::npos);
    EXPECT_NE(run.out.find("\n 5  2026-01-01 00:00:00  randomise  tray 4"), std::string::npos);
    EXPECT_NE(run.out.find("\n11  "), std::string::npos);
}

// A step table whose root page is damaged cannot be listed at all: that is a failure with
// its reason, not an empty list.
TEST(ToolHistoryFiles, AStepTableThatCannotBeReadFails) {
    ScopedWorkDir dir;
    HistoryStore store;
    BredHistory(&store);
    CloseHistoryStore(&store);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(kHistoryFileName, &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size) "
                                 "FROM sqlite_schema WHERE name = 'step'",
                                 -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const long root = static_cast<long>(sqlite3_column_int64(query, 0));
    const long pageSize = static_cast<long>(sqlite3_column_int64(query, 1));
    sqlite3_finalize(query);
    sqlite3_close(db);
    Bytes file = FileBytes(kHistoryFileName);
    ASSERT_GE(static_cast<long>(file.size()), root * pageSize);
    std::fill(file.begin() + (root - 1) * pageSize, file.begin() + root * pageSize, 0xA5);
    WriteFile(kHistoryFileName, file);

    const ToolRun run = RunTool({"history", "Save"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "plant-tool history: Save/History.db: cannot read its steps: database disk image "
              "is malformed\n");
}

// One bit flipped in a plant's chromosomes, the pages sound: a pedigree that reads it says
// so and fails rather than drawing another plant.
TEST(ToolHistoryFiles, APedigreeOfAPlantWhoseBitFlippedFails) {
    ScopedWorkDir dir;
    HistoryStore store;
    BredHistory(&store);
    CloseHistoryStore(&store);
    // Parent 1 of the breeding, put back at tray 0 (0,0) and kept whole.
    const long long parent = CountIn(kHistoryFileName, "SELECT parent1 FROM step WHERE id = 11");
    FlipHistoryBit(kHistoryFileName, "SELECT chromosomes FROM genome WHERE id = ?",
                   "UPDATE genome SET chromosomes = ? WHERE id = ?", parent);
    for (const char* cell : {"0,0", "4,4"}) {
        SCOPED_TRACE(cell);
        const ToolRun run = RunTool({"pedigree", "Save", "--tray", cell[0] == '0' ? "0" : "3",
                                     "--cell", cell, "-o", "tree.png"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "plant-tool pedigree: Save/History.db: genome " +
                               std::to_string(parent) +
                               ": its chromosomes do not match their hash\n");
        EXPECT_FALSE(fs::exists("tree.png"));
    }
}

namespace {

// The columns of history's lines: each as wide as its widest field, within its least and
// most, a column empty everywhere left out, no line ending in spaces.
TEST(ToolHistoryColumns, FieldsLineUpInColumns) {
    const Column number{true}, word{}, capped{false, 5}, wide{false, 0, 6};
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::vector<Column> columns;
        const char* lines;
    } cases[] = {
        {"numbers right, words left",
         {{"9", "breed", "x"}, {"10", "paste", "yy"}},
         {number, word, word},
         " 9  breed  x\n10  paste  yy\n"},
        {"an empty last field leaves no spaces",
         {{"1", "a", "undone"}, {"2", "bb", ""}},
         {number, word, word},
         "1  a   undone\n2  bb\n"},
        {"a column empty in every row is left out",
         {{"1", "", "first"}, {"2", "", ""}},
         {number, word, word},
         "1  first\n2\n"},
        {"a field past the most widens its own line only",
         {{"ab", "x"}, {"abcdefgh", "y"}, {"abc", "z"}},
         {capped, word},
         "ab   x\nabcdefgh  y\nabc  z\n"},
        {"the least width holds when the fields are narrower",
         {{"file", "tray 0"}, {"file", "tray 1"}},
         {wide, word},
         "file    tray 0\nfile    tray 1\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatColumns(c.rows, c.columns), c.lines) << c.name;
}

}  // namespace
