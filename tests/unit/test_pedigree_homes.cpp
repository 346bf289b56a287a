// Where the plants of a family tree live now and which are shared, as the trays and as the
// history say, and how the tree draws those labels and the provenance legend.
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "history/pedigree.h"
#include "history/pedigree_homes.h"
#include "history_fixtures.h"
#include "pictures/pedigree_picture.h"
#include "test_support.h"
#include "trays/cell_box.h"
#include "trays/tray_layout.h"

namespace {

constexpr int kGenerations = 2;
constexpr int kPlaces = 7;

// Tray 0's first two plants bred into tray 3, then tray 3's (2,0) and (3,0) into tray 4:
// the tree of tray 4's (4,4) meets each of tray 0's two plants twice.
class PedigreeHomes : public testing::Test {
protected:
    void SetUp() override {
        trays = MakeTrays(20261225);
        StartHistory(&store, kMemoryHistory, trays.get());
        BreedAndRecord(store, trays.get(), 0, 3);
        BreedAndRecord(store, trays.get(), 3, 4, 2, 3);
    }
    void TearDown() override { CloseHistoryStore(&store); }

    void Refill(int tray) {
        trays->trays[tray].Randomise();
        ASSERT_TRUE(RecordRandomise(store, tray, trays->trays[tray].plants)) << store.error;
    }

    std::vector<PedigreeNode> TreeOf(int tray, int cell) {
        std::vector<PedigreeNode> tree;
        EXPECT_TRUE(
            LoadPedigreeOfPlant(store, trays->trays[tray].plants[cell], kGenerations, &tree))
            << store.error;
        return tree;
    }

    std::unique_ptr<TenTrays> trays;
    HistoryStore store;
};

std::vector<std::string> Labels(const std::vector<PedigreeNode>& tree) {
    std::vector<std::string> labels;
    for (const PedigreeNode& node : tree) labels.push_back(node.present ? HomeText(node) : "-");
    return labels;
}

std::vector<int> SharedNumbers(const std::vector<PedigreeNode>& tree) {
    std::vector<int> numbers;
    for (const PedigreeNode& node : tree) numbers.push_back(node.shared);
    return numbers;
}

}  // namespace

// Each stage changes the trays further; the trays and the history agree on every label, and a
// plant held at several cells is labelled with the first in tray order.
TEST_F(PedigreeHomes, EachPlantIsLabelledWithItsFirstCellInTrayOrder) {
    const struct {
        const char* stage;
        std::function<void()> change;
        std::vector<std::string> labels;
    } stages[] = {
        {"bred",
         [] {},
         // Tray 3 holds the parents at (2,0) and (3,0), as tray 4 does; tray 0 and tray 3
         // hold the grandparents at (0,0) and (1,0).
         {"tray 4 (4,4)", "tray 3 (2,0)", "tray 3 (3,0)", "tray 0 (0,0)", "tray 0 (1,0)",
          "tray 0 (0,0)", "tray 0 (1,0)"}},
        {"tray 0 refilled",
         [this] { Refill(0); },
         {"tray 4 (4,4)", "tray 3 (2,0)", "tray 3 (3,0)", "tray 3 (0,0)", "tray 3 (1,0)",
          "tray 3 (0,0)", "tray 3 (1,0)"}},
        {"tray 3 refilled too",
         [this] { Refill(3); },
         {"tray 4 (4,4)", "tray 4 (2,0)", "tray 4 (3,0)", "gone", "gone", "gone", "gone"}},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        s.change();
        std::vector<PedigreeNode> fromTrays = TreeOf(4, 44);
        ASSERT_EQ(fromTrays.size(), static_cast<size_t>(kPlaces));
        std::vector<PedigreeNode> fromHistory = fromTrays;
        LocatePedigree(trays->trays, &fromTrays);
        LocatePedigree(store, &fromHistory);
        EXPECT_EQ(Labels(fromTrays), s.labels);
        EXPECT_EQ(Labels(fromHistory), s.labels);
    }
}

TEST_F(PedigreeHomes, APlantMetAtSeveralPlacesCarriesOneNumberAtEach) {
    // Tray 5 is bred from tray 0's (5,0) with itself: one plant at both parent places.
    BreedAndRecord(store, trays.get(), 0, 5, 5, 5);
    const struct {
        const char* tree;
        int tray, cell;
        std::vector<int> shared;
    } cases[] = {
        // The first shared plant in place order takes 1, the next 2.
        {"each grandparent twice", 4, 44, {0, 0, 0, 1, 2, 1, 2}},
        {"one plant as both parents", 5, 21, {0, 1, 1, 0, 0, 0, 0}},
        {"no plant twice", 3, 44, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tree);
        std::vector<PedigreeNode> tree = TreeOf(c.tray, c.cell);
        ASSERT_TRUE(tree[0].bred) << "a child that came out as its parent has no tree";
        // Numbers left from an earlier marking are no guide.
        for (PedigreeNode& node : tree) node.shared = 9;
        MarkSharedPlants(&tree);
        EXPECT_EQ(SharedNumbers(tree), c.shared);
    }
}

TEST_F(PedigreeHomes, APlantTheHistoryDoesNotHoldIsFoundInTheTraysOnly) {
    // As in the program while a paste still waits for the file: the tray holds a plant the
    // history has not stored.
    std::vector<PedigreeNode> tree(PedigreePlaces(kGenerations));
    tree[0].present = true;
    tree[0].plant = trays->trays[6].plants[12];
    trays->trays[6].plants[12] = trays->trays[6].plants[13];
    trays->trays[8].plants[65] = tree[0].plant;
    std::vector<PedigreeNode> fromHistory = tree;
    LocatePedigree(trays->trays, &tree);
    LocatePedigree(store, &fromHistory);
    EXPECT_EQ(HomeText(tree[0]), "tray 8 (5,6)");
    EXPECT_EQ(HomeText(fromHistory[0]), "gone");
}

namespace {

// The text drawn alone, as the tree draws it, in the given colour on black.
long DifferenceFromText(BITMAP* picture, const std::string& text, int x, int y, int colour) {
    const int w = text_length(font, text.c_str()), h = text_height(font);
    TestBitmap shown(w, h), expected(w, h);
    blit(picture, shown, x, y, 0, 0, w, h);
    textout_ex(expected, font, text.c_str(), 0, 0, colour, -1);
    return DifferingPixels(shown, expected);
}

}  // namespace

// The labels and numbers read whole: no line of the tree crosses them, and the cells still
// hold their plants as a tray draws them.
TEST_F(PedigreeHomes, LabelsAndNumbersStandClearOfTheLinesAndCells) {
    std::vector<PedigreeNode> tree = TreeOf(4, 44);
    LocatePedigree(trays->trays, &tree);
    MarkSharedPlants(&tree);
    TestBitmap picture(kGridWidth, kGridHeight);
    DrawPedigree(picture, tree, {kGenerations, false});
    const std::vector<PedigreeCell> cells = LayoutPedigree(kGenerations, kGridWidth, kGridHeight);
    const int grey = makecol(160, 160, 160), yellow = makecol(255, 255, 0);
    for (int place = 0; place < kPlaces; place++) {
        SCOPED_TRACE(place);
        const PedigreeCell at = cells[place];
        const std::string home = HomeText(tree[place]);
        const int homeX = at.x + kCellSize / 2 - text_length(font, home.c_str()) / 2;
        EXPECT_EQ(DifferenceFromText(picture, home, homeX, at.y + kCellSize + 2, grey), 0);
        if (tree[place].shared > 0) {
            EXPECT_EQ(DifferenceFromText(picture, std::to_string(tree[place].shared),
                                         at.x + kCellSize + 2, at.y, yellow),
                      0);
        }
        TestBitmap cell(kCellSize, kCellSize), shown(kCellSize, kCellSize);
        DrawCell(cell, tree[place].plant, 0, 0);
        blit(picture, shown, at.x, at.y, 0, 0, kCellSize, kCellSize);
        EXPECT_EQ(DifferingPixels(cell, shown), 0);
    }
}

// A plant with one parent only (the other place empty) has one line up, and nothing is drawn
// where the other parent would stand.
TEST_F(PedigreeHomes, APlantWithOneParentHasOneLine) {
    std::vector<PedigreeNode> tree = TreeOf(3, 44);
    for (int place : {2, 5, 6}) tree[place].present = false;
    TestBitmap picture(kGridWidth, kGridHeight);
    DrawPedigree(picture, tree, {kGenerations, false});
    const PedigreeCell parent2 = LayoutPedigree(kGenerations, kGridWidth, kGridHeight)[2];
    // Everything between the child's row and the top, right of the middle, stays black.
    TestBitmap right(kGridWidth / 2, parent2.y + kCellSize + 20), black(right.bmp->w, right.bmp->h);
    blit(picture, right, kGridWidth / 2 + 1, 0, 0, 0, right.bmp->w, right.bmp->h);
    EXPECT_EQ(DifferingPixels(right, black), 0);
    const PedigreeCell parent1 = LayoutPedigree(kGenerations, kGridWidth, kGridHeight)[1];
    EXPECT_NE(getpixel(picture, parent1.x + kCellSize / 2, parent1.y + kCellSize + 10), 0)
        << "no line up to parent 1";
}

// The legend names the four origins in the bottom left corner, each beside a line in its
// colour, in the rows kept for them.
TEST_F(PedigreeHomes, TheProvenanceLegendNamesEachColour) {
    std::vector<PedigreeNode> tree = TreeOf(4, 44);
    TestBitmap picture(kGridWidth, kGridHeight);
    DrawPedigree(picture, tree, {kGenerations, true});
    const struct {
        const char* name;
        int colour;
    } rows[] = {
        {"parent 1", makecol(255, 0, 0)},
        {"parent 2", makecol(0, 0, 255)},
        {"new", makecol(255, 255, 255)},
        {"mutated", makecol(255, 0, 255)},
    };
    const int top = kGridHeight - 8 - 4 * 12;
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(rows[i].name);
        const int y = top + 12 * i;
        EXPECT_EQ(DifferenceFromText(picture, rows[i].name, 30, y, makecol(255, 255, 255)), 0);
        for (int x = 8; x < 24; x++) EXPECT_EQ(getpixel(picture, x, y + 3), rows[i].colour) << x;
    }
}

// Every place, in the screen's layout and fitted to a wide picture whose cells are larger
// than a tray's, holds the pixels the plain recursion draws in a cell of its size, framed:
// the places are drawn in the tray's cell tiles over the drawing threads.
TEST_F(PedigreeHomes, EveryPlaceHoldsThePlainRecursionsCell) {
    const std::vector<PedigreeNode> tree = TreeOf(4, 44);
    for (const bool fitted : {false, true}) {
        SCOPED_TRACE(fitted ? "fitted" : "the screen's layout");
        const int width = fitted ? 1200 : kGridWidth, height = fitted ? 900 : kGridHeight;
        PedigreeLayout layout{kGenerations, false};
        layout.fitted = fitted;
        TestBitmap picture(width, height);
        DrawPedigree(picture, tree, layout);
        const std::vector<PedigreeCell> cells =
            fitted ? LayoutFittedPedigree(kGenerations, false, width, height)
                   : LayoutPedigree(kGenerations, width, height);
        for (int place = 0; place < kPlaces; place++) {
            SCOPED_TRACE(place);
            const PedigreeCell at = cells[place];
            if (fitted) {
                EXPECT_GT(at.size, kCellSize) << "a fitted cell this size is no test";
            }
            const CellBox box = CellAt(0, 0, at.size);
            TestBitmap plain(at.size, at.size), shown(at.size, at.size);
            ClipToCell(plain, box);
            DrawPlantPlain(plain, tree[place].plant, box.rootX, box.rootY, box.trunkLength,
                           box.minLength, kDrawDepth);
            FrameCell(plain, box);
            blit(picture, shown, at.x, at.y, 0, 0, at.size, at.size);
            EXPECT_EQ(DifferingPixels(plain, shown), 0);
        }
    }
}
