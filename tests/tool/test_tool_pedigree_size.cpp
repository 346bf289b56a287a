// plant-tool pedigree --size: any number of generations laid out to fill the picture asked for.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "history/pedigree.h"
#include "history/pedigree_homes.h"
#include "history_fixtures.h"
#include "pictures/pedigree_picture.h"
#include "svg_check.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDeepest = kMaxPedigreeGenerations;
// Tray 3's last cell has a whole tree of kDeepest generations, tray 4's of two.
constexpr int kDeepTray = 3;
constexpr int kShallowTray = 4;
constexpr int kLastCell = kPlantsPerTray - 1;

// A Save folder whose tray 3 was bred from its own children kDeepest times in a row, and
// tray 4 twice; the parents stay in their cells, so each breeding takes the next two cells.
class ToolPedigreeSize : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(kSaveDirectory);
        trays = MakeTrays(kSeedOf2026);
        StartHistory(&store, kHistoryFileName, trays.get());
        BreedAndRecord(store, trays.get(), 0, kDeepTray);
        for (int step = 1; step < kDeepest; step++)
            BreedAndRecord(store, trays.get(), kDeepTray, kDeepTray, 2 * step, 2 * step + 1);
        BreedAndRecord(store, trays.get(), 0, kShallowTray);
        BreedAndRecord(store, trays.get(), kShallowTray, kShallowTray, 2, 3);
    }
    void TearDown() override { CloseHistoryStore(&store); }

    std::vector<PedigreeNode> TreeOf(int tray, int generations) {
        std::vector<PedigreeNode> tree;
        EXPECT_TRUE(
            LoadPedigreeOfPlant(store, trays->trays[tray].plants[kLastCell], generations, &tree))
            << store.error;
        LocatePedigree(store, &tree);
        MarkSharedPlants(&tree);
        return tree;
    }

    ScopedWorkDir dir;
    std::unique_ptr<TenTrays> trays;
    HistoryStore store;
};

ToolRun Pedigree(int tray, int generations, const std::string& size, const char* out,
                 bool provenance = false) {
    std::vector<std::string> words = {
        "pedigree", "Save", "--tray", std::to_string(tray), "--cell",
        "9,6",      "-o",   out,      "--generations",      std::to_string(generations)};
    if (!size.empty()) words.insert(words.end(), {"--size", size});
    if (provenance) words.push_back("--provenance");
    return RunTool(words);
}

bool Inside(int x, int y, const PedigreeCell& cell) {
    return x >= cell.x && x < cell.x + cell.size && y >= cell.y && y < cell.y + cell.size;
}

}  // namespace

// Every generation from one to the most, in pictures of several shapes: the picture is the
// size asked, every plant of the tree stands framed in a cell of its own inside it, cells
// shrink with depth and fill the picture across or down; a size whose farthest cells would
// show no plant is refused.
TEST_F(ToolPedigreeSize, EveryGenerationFitsThePictureAsked) {
    const struct {
        const char* size;
        int width, height;
        // The most generations the size holds.
        int holds;
    } cases[] = {
        {"", 1600, 1200, 7},
        {"800x600", 800, 600, 6},
        {"2600x1000", 2600, 1000, 8},
        {"500x1500", 500, 1500, 5},
    };
    for (const auto& c : cases) {
        for (int generations = 1; generations <= kDeepest; generations++) {
            SCOPED_TRACE(std::string(c.size) + " " + std::to_string(generations) + " generations");
            const ToolRun run = Pedigree(kDeepTray, generations, c.size, "tree.png");
            if (generations > c.holds) {
                EXPECT_EQ(run.status, 2);
                EXPECT_NE(run.err.find(std::to_string(generations) + " generations do not fit in " +
                                       std::to_string(c.width) + "x" + std::to_string(c.height)),
                          std::string::npos)
                    << run.err;
                continue;
            }
            ASSERT_EQ(run.status, 0) << run.err;
            Picture picture;
            ASSERT_TRUE(ReadPng("tree.png", &picture));
            ASSERT_EQ(picture.width, c.width);
            ASSERT_EQ(picture.height, c.height);
            const std::vector<PedigreeNode> tree = TreeOf(kDeepTray, generations);
            ASSERT_EQ(PedigreeDepth(tree, generations), generations);
            TestBitmap expected(c.width, c.height);
            DrawPedigree(expected, tree, {generations, false, true});
            EXPECT_EQ(DifferingInRegion(picture, 0, 0, expected, c.width, c.height), 0);

            const std::vector<PedigreeCell> cells =
                LayoutFittedPedigree(generations, false, c.width, c.height);
            ASSERT_EQ(cells.size(), tree.size());
            long heightOfCells = 0;
            for (size_t place = 0; place < cells.size(); place++) {
                ASSERT_TRUE(tree[place].present) << place;
                const PedigreeCell& cell = cells[place];
                EXPECT_GE(cell.size, kSmallestPedigreeCell) << place;
                ASSERT_GE(cell.x, 0) << place;
                ASSERT_GE(cell.y, 0) << place;
                ASSERT_LE(cell.x + cell.size, c.width) << place;
                ASSERT_LE(cell.y + cell.size, c.height) << place;
                // Its frame is drawn: opposite corners are white.
                EXPECT_EQ(picture.At(cell.x, cell.y), 0xFFFFFFu) << place;
                EXPECT_EQ(picture.At(cell.x + cell.size - 1, cell.y + cell.size - 1), 0xFFFFFFu)
                    << place;
                // Clear of its neighbour on the right, and above the row of its child.
                const bool lastOfItsRow = ((place + 2) & (place + 1)) == 0;
                if (!lastOfItsRow) {
                    EXPECT_LE(cell.x + cell.size, cells[place + 1].x) << place;
                }
                if (place > 0) {
                    const PedigreeCell& child = cells[(place - 1) / 2];
                    EXPECT_LT(cell.y + cell.size, child.y) << place;
                    EXPECT_LE(cell.size, child.size) << place;
                }
                const bool firstOfItsRow = ((place + 1) & place) == 0;
                if (firstOfItsRow) heightOfCells += cell.size;
            }
            // The picture is filled across by the farthest row or down by the rows, the words
            // and the lines between them.
            const PedigreeCell& farthest = cells.back();
            const long across = static_cast<long>(farthest.size) << generations;
            EXPECT_TRUE(4 * across >= 3L * c.width ||
                        heightOfCells + 60L * (generations + 1) >= c.height)
                << across << " across, " << heightOfCells << " down";
        }
    }
}

// A tree of two generations asked for seven takes the picture as a tree of two: no room goes
// to the generations it does not have, and its cells are larger than a deeper tree's.
TEST_F(ToolPedigreeSize, AGenerationTheTreeDoesNotHaveTakesNoRoom) {
    ASSERT_EQ(Pedigree(kShallowTray, 7, "", "asked7.png").status, 0);
    ASSERT_EQ(Pedigree(kShallowTray, 2, "", "asked2.png").status, 0);
    Picture asked7, asked2;
    ASSERT_TRUE(ReadPng("asked7.png", &asked7));
    ASSERT_TRUE(ReadPng("asked2.png", &asked2));
    EXPECT_EQ(asked7.width, 1600);
    EXPECT_EQ(asked7.height, 1200);
    EXPECT_TRUE(asked7.pixels == asked2.pixels);
    EXPECT_EQ(PedigreeDepth(TreeOf(kShallowTray, 7), 7), 2);
    const PedigreeCell shallow = LayoutFittedPedigree(2, false, 1600, 1200)[0];
    const PedigreeCell deep = LayoutFittedPedigree(7, false, 1600, 1200)[0];
    EXPECT_GT(shallow.size, deep.size);
    // The top row stands near the top of the picture rather than below empty rows.
    const PedigreeCell top = LayoutFittedPedigree(2, false, 1600, 1200).back();
    EXPECT_LT(top.y, 1200 / 6);
    EXPECT_EQ(asked7.At(top.x, top.y), 0xFFFFFFu);
}

// Coloured by origin in their two-pixel lines, the plants of the smallest cells still stay in
// their cells, and the legend stands clear of every cell.
TEST_F(ToolPedigreeSize, ProvenanceLinesStayInTheirCells) {
    const struct {
        const char* size;
        int width, height, generations;
    } cases[] = {
        {"", 1600, 1200, 7},
        {"2600x1000", 2600, 1000, 8},
        {"300x700", 300, 700, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const ToolRun run = Pedigree(kDeepTray, c.generations, c.size, "tree.png", true);
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture;
        ASSERT_TRUE(ReadPng("tree.png", &picture));
        const std::vector<PedigreeCell> cells =
            LayoutFittedPedigree(c.generations, true, c.width, c.height);
        // The legend's swatches, in the bottom left corner.
        const PedigreeCell legend{0, c.height - 64, 64};
        for (const PedigreeCell& cell : cells)
            EXPECT_FALSE(cell.x < legend.x + legend.size && cell.y + cell.size > legend.y)
                << cell.x << "," << cell.y;
        long coloured = 0, astray = 0;
        for (int y = 0; y < c.height; y++) {
            for (int x = 0; x < c.width; x++) {
                const uint32_t colour = picture.At(x, y);
                if (colour != 0xFF0000 && colour != 0x0000FF && colour != 0xFF00FF) continue;
                if (Inside(x, y, legend)) continue;
                coloured++;
                bool inCell = false;
                for (const PedigreeCell& cell : cells) inCell = inCell || Inside(x, y, cell);
                astray += !inCell;
            }
        }
        EXPECT_GT(coloured, 0);
        EXPECT_EQ(astray, 0);
    }
}

// Seven generations as an SVG: drawn back, the PNG's picture, one framed cell a place.
TEST_F(ToolPedigreeSize, ADeepTreesSvgIsItsPngDrawnBack) {
    ASSERT_EQ(Pedigree(kDeepTray, 7, "", "tree.png").status, 0);
    ASSERT_EQ(Pedigree(kDeepTray, 7, "", "tree.svg").status, 0);
    EXPECT_EQ(Shell("xmllint --noout tree.svg"), 0) << ReadText("shell.out");
    Picture png, back;
    ASSERT_TRUE(ReadPng("tree.png", &png));
    ASSERT_TRUE(RenderedBack("tree.svg", png, &back));
    ASSERT_EQ(back.width, png.width);
    ASSERT_EQ(back.height, png.height);
    const Agreement agreement = Compare(png, back);
    std::printf("pedigree of 7 generations: %ld pixels differ, %.2f%% of all equal\n",
                agreement.differing, 100 * agreement.all);
    EXPECT_GE(agreement.all, 0.975);
    EXPECT_EQ(Occurrences(ReadText("tree.svg"), "fill=\"none\" stroke=\"#ffffff\""),
              static_cast<size_t>(PedigreePlaces(7)));
}
