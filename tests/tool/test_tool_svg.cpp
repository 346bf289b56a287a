// plant-tool's SVG pictures: valid XML, and librsvg draws them back as the PNG's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "svg_check.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace {

// The PNG and the SVG of the same render: a valid document of the same size, as many cell
// frames as the tray has, no more lines than pixels, and librsvg's drawing of it at its
// size equal to the PNG but along the edges of lines.
TEST(ToolSvg, RenderedBackAsThePng) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        size_t frames;
        // The shares measured, less a margin: a renderer may break a tie between pixels
        // otherwise now and then; a misplaced, missing or miscoloured segment loses far more.
        double all, lit;
    };
    const std::string bushy = std::to_string(kBushyColumn) + "," + std::to_string(kBushyRow);
    const Case cases[] = {
        {"tray", {"render", "Save/Tray8.plt"}, kPlantsPerTray, 0.9999, 0.999},
        {"tray, cells of 160",
         {"render", "Save/Tray8.plt", "--size", "1600x1120", "--line-width", "1"},
         kPlantsPerTray,
         0.9999,
         0.999},
        {"cell", {"render", "Save/Tray8.plt", "--cell", "4,3"}, 0, 0.9999, 0.99},
        {"bushiest plant", {"render", "Save/Tray8.plt", "--cell", bushy}, 0, 0.9999, 0.999},
        {"bushiest plant at 1600x1200",
         {"render", "Save/Tray8.plt", "--cell", bushy, "--size", "1600x1200", "--line-width", "1"},
         0,
         0.9995,
         0.995},
        // Wide lines are squares along the library's line; a pen of that thickness differs
        // at their ends. 1600 pixels across draw lines 2 wide unless told otherwise.
        {"tray, cells of 160, lines 2 wide",
         {"render", "Save/Tray8.plt", "--size", "1600x1120"},
         kPlantsPerTray,
         0.999,
         0.98},
        {"bushiest plant at 1600x1200, lines 2 wide",
         {"render", "Save/Tray8.plt", "--cell", bushy, "--size", "1600x1200"},
         0,
         0.998,
         0.99},
        {"cell, lines 3 wide",
         {"render", "Save/Tray8.plt", "--cell", "4,3", "--line-width", "3"},
         0,
         0.999,
         0.85},
        // Its labels are text, drawn in another font: they count among the lit pixels.
        {"sheet", {"sheet", "Save"}, kTrayCount * kPlantsPerTray, 0.97, 0.95},
    };
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    for (int t = 0; t < kTrayCount; t++)
        WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays[t]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> png = c.words, svg = c.words;
        for (const char* word : {"-o", "out.png"}) png.push_back(word);
        for (const char* word : {"-o", "out.svg"}) svg.push_back(word);
        ToolRun run = RunTool(png);
        ASSERT_EQ(run.status, 0) << run.err;
        run = RunTool(svg);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Shell("xmllint --noout out.svg"), 0) << ReadText("shell.out");
        Picture expected, back;
        ASSERT_TRUE(ReadPng("out.png", &expected));
        const std::string size =
            " -w " + std::to_string(expected.width) + " -h " + std::to_string(expected.height);
        ASSERT_EQ(Shell("rsvg-convert" + size + " out.svg -o back.png"), 0)
            << ReadText("shell.out");
        ASSERT_TRUE(ReadPng("back.png", &back));
        ASSERT_EQ(back.width, expected.width);
        ASSERT_EQ(back.height, expected.height);
        const std::string document = ReadText("out.svg");
        EXPECT_NE(document.find("width=\"" + std::to_string(expected.width) + "\" height=\"" +
                                std::to_string(expected.height) + "\""),
                  std::string::npos);
        EXPECT_EQ(Occurrences(document, "fill=\"none\" stroke=\"#ffffff\""), c.frames);
        const size_t lines = PathLines(document);
        EXPECT_GT(lines, 0u);
        EXPECT_LE(lines, expected.pixels.size());
        const Agreement agreement = Compare(expected, back);
        std::printf(
            "%s: %zu lines, %.2f bytes a lit pixel; %ld pixels differ, %.3f%% of all "
            "equal, %.3f%% of the lit\n",
            c.name, lines, static_cast<double>(document.size()) / LitPixels(expected),
            agreement.differing, 100 * agreement.all, 100 * agreement.lit);
        EXPECT_GE(agreement.all, c.all);
        EXPECT_GE(agreement.lit, c.lit);
    }
}

// A plant that covers its picture, as the drawing benchmark's hand-made worst case does (five
// distinct children everywhere and almost no shrinking): its 180,000 lines, nearly each of a
// colour of its own, fit in at most 5 bytes a lit pixel, and still draw back as the PNG.
TEST(ToolSvg, ADensePlantTakesAtMostFiveBytesALitPixel) {
    ScopedWorkDir dir;
    srand(99);
    std::vector<Plant> plants(kPlantsPerTray);
    for (Plant& plant : plants) {
        for (Plant::Chromosome& c : plant.chromosomes) {
            c.lengthScale = 0.97f + 0.03f * static_cast<float>(rand() % 1000) / 1000.0f;
            c.children.clear();
            while (c.children.size() < 5) {
                const int k = rand() % kChromosomeCount;
                if (std::find(c.children.begin(), c.children.end(), k) == c.children.end())
                    c.children.push_back(k);
            }
        }
    }
    WriteTray("dense.plt", plants);
    for (const char* out : {"dense.png", "dense.svg"}) {
        const ToolRun run = RunTool({"render", "dense.plt", "--cell", "0,0", "--size", "1600x1200",
                                     "--line-width", "1", "-o", out});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    Picture png, back;
    ASSERT_TRUE(ReadPng("dense.png", &png));
    ASSERT_TRUE(RenderedBack("dense.svg", png, &back));
    const std::string document = ReadText("dense.svg");
    const long lit = LitPixels(png);
    const double perPixel = static_cast<double>(document.size()) / lit;
    const Agreement agreement = Compare(png, back);
    std::printf("%zu lines, %zu bytes for %ld lit pixels: %.2f a pixel; %ld pixels differ\n",
                PathLines(document), document.size(), lit, perPixel, agreement.differing);
    EXPECT_GT(PathLines(document), 100000u);
    EXPECT_GT(lit, png.width * png.height * 9 / 10);
    EXPECT_LE(perPixel, 5.0);
    // Today about 6,600 pixels along the edges of its long lines, a third of a percent.
    EXPECT_GE(agreement.all, 0.995);
}

// A sparse plant lights two or three pixels a line, nearly each line of a colour of its own:
// its document is a path a line, each without a pen of its own where the group's fits it,
// and a picture that is one plant on black has a single black rectangle and no clip.
TEST(ToolSvg, ASparsePlantTakesAShortPathALine) {
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    WriteTray("Save/Tray8.plt", trays[8]);
    for (const char* out : {"sparse.png", "sparse.svg"}) {
        const ToolRun run = RunTool({"render", "Save/Tray8.plt", "--cell", "4,3", "-o", out});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    Picture png, back;
    ASSERT_TRUE(ReadPng("sparse.png", &png));
    ASSERT_TRUE(RenderedBack("sparse.svg", png, &back));
    const std::string document = ReadText("sparse.svg");
    const size_t lines = PathLines(document);
    std::printf("%zu lines, %zu bytes for %ld lit pixels: %.2f a pixel, %zu pens named\n", lines,
                document.size(), LitPixels(png),
                static_cast<double>(document.size()) / LitPixels(png),
                Occurrences(document, "class=\""));
    EXPECT_EQ(Compare(png, back).differing, 0);
    EXPECT_EQ(Occurrences(document, "<rect"), 1u);
    EXPECT_EQ(Occurrences(document, "clip"), 0u);
    EXPECT_LE(Occurrences(document, "class=\""), lines / 3);
    // The head with its pens and the picture's black, and a path of 40-odd bytes a line.
    EXPECT_LE(document.size(), 600 + 45 * lines);
}

}  // namespace
