// The overlays of the tray view and the prompts: parent frames, their colours, the texts.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "shell/modes.h"
#include "test_support.h"

namespace {

// The same grey as makecol(128, 128, 128), which fills the buffer before each overlay, written as
// Rgb returns it.
const int kGrey = 0x808080;

// One pixel of the buffer and the colour it must have after the overlay is drawn.
struct Probe {
    int x, y;
    int colour;  // 0xRRGGBB, or -2 for "the grey underneath"
};

// Takes a pixel apart with Allegro's 32-bit accessors and puts it together as 0xRRGGBB, so the
// expected colours do not depend on how the bitmap orders its channels. The bitmap has to be 32
// bits deep.
int Rgb(BITMAP* b, int x, int y) {
    const int c = getpixel(b, x, y);
    return getr32(c) << 16 | getg32(c) << 8 | getb32(c);
}

const int kRed = 0xFF0000;
const int kBlue = 0x0000FF;

// The status rows as the overlay must leave them: the given texts at their places on
// the grey, drawn here independently with the library's font, white on black.
void ExpectStatusRows(BITMAP* buffer, std::vector<std::pair<Point, std::string>> texts) {
    // Stands for screen rows 560 to 599 with its own origin at the top, which is why 560 is taken
    // off each text's y: a text at 568 is drawn at row 8.
    TestBitmap expected(800, 40);
    clear_to_color(expected, makecol(128, 128, 128));
    for (const auto& [at, text] : texts)
        textout_ex(expected, font, text.c_str(), at.x, at.y - 560, makecol(255, 255, 255),
                   makecol(0, 0, 0));
    // Differences are summed over all 32000 pixels and reported once, instead of one failure for
    // each pixel. Stray drawing beside the texts counts as well.
    long differing = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 800; x++) differing += Rgb(buffer, x, 560 + y) != Rgb(expected, x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace

class TrayOverlayTest : public AppTest {
protected:
    // The base set-up has to run first, since the next line already draws into the app's buffer.
    void SetUp() override {
        AppTest::SetUp();
        clear_to_color(app->buffer, makecol(128, 128, 128));
    }
    // Checks every probe even after one has failed, naming its position, and turns -2 into the
    // grey of the background.
    void ExpectPixels(const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            const int want = p.colour == -2 ? kGrey : p.colour;
            EXPECT_EQ(Rgb(app->buffer, p.x, p.y), want) << "at " << p.x << "," << p.y;
        }
    }
};

// A cell's inner frame lies on its own edge pixels and the outer one a pixel further out. Cell (1,
// 0) covers x from 80 to 159, so blue is expected at 79, 80, 159 and 160, and grey again at 161.
// For cell (9, 6) the outer right edge would be x = 800, just off the screen, so it has no probe.
TEST_F(TrayOverlayTest, TrayViewFramesAreTwoPixelsThickWithParent2OnTop) {
    struct Case {
        const char* name;
        Cell parent1, parent2;
        std::vector<Probe> probes;
    } const cases[] = {
        {"neighbours in the top row",
         {0, 0},
         {1, 0},
         {{0, 0, kRed},
          {40, 0, kRed},
          {0, 40, kRed},
          {40, 79, kRed},
          {40, 80, kRed},
          {40, 81, -2},
          {1, 1, -2},
          {78, 40, -2},
          // Where the frames meet, parent 2's inner and outer lie over parent 1's.
          {79, 40, kBlue},
          {80, 40, kBlue},
          {159, 40, kBlue},
          {160, 40, kBlue},
          {161, 40, -2},
          {120, 80, kBlue},
          {120, 81, -2}}},
        {"the bottom right cell and a lone cell",
         {9, 6},
         {4, 2},
         {{720, 480, kRed},
          {719, 479, kRed},
          {799, 559, kRed},
          {799, 520, kRed},
          {760, 560, kRed},  // the outer bottom edge lies on the status area's first row
          {760, 561, -2},
          {718, 520, -2},
          {319, 160, kBlue},
          {320, 160, kBlue},
          {399, 239, kBlue},
          {400, 240, kBlue},
          {401, 240, -2},
          {321, 161, -2}}},
        {"one cell for both parents shows blue",
         {5, 3},
         {5, 3},
         {{400, 240, kBlue}, {399, 239, kBlue}, {479, 319, kBlue}, {480, 320, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The overlay only draws on top of what is there, so the frames of the case before must be
        // wiped or they would show up in the grey probes.
        clear_to_color(app->buffer, makecol(128, 128, 128));
        app->parent1Cell = c.parent1;
        app->parent2Cell = c.parent2;
        TrayViewOverlay(*app);
        ExpectPixels(c.probes);
    }
}

TEST_F(TrayOverlayTest, TrayViewHelpLines) {
    TrayViewOverlay(*app);
    // The whole status area is compared, so a frame around a bottom-row cell, whose outer edge
    // reaches row 560, would count as a difference too.
    ExpectStatusRows(app->buffer,
                     {{{4, 568},
                       "LMB = Enlarge   B = Breed  R = Randomise   Z = Set Parent 1  X = Set "
                       "Parent 2   C = Copy  V = Paste"},
                      {{128, 588}, "0-9 = Select destination tray   Space = Go to tray"}});
}

TEST_F(TrayOverlayTest, BreedPromptFramesTakeFourDrawsInFrameOrder) {
    app->parent1Cell = {2, 1};
    app->parent2Cell = {6, 4};
    // Green parts 5, 200 % 128 = 72, 131 % 128 = 3 and 32767 % 128 = 127.
    ScriptedSource source({5, 200, 131, 32767});
    ConfirmBreedOverlay(*app);
    // Four frames take one number each, so a frame has a single colour throughout; the probes at
    // opposite corners of each frame confirm it.
    EXPECT_EQ(ScriptedSource::Drawn(), 4u);
    // The numbers go to parent 1's inner frame, its outer frame, then parent 2's inner and outer.
    // Each becomes the green part, so 72 gives 0xFF4800 and 127 gives 0x007FFF.
    ExpectPixels({{160, 80, 0xFF0500},
                  {239, 159, 0xFF0500},
                  {159, 79, 0xFF4800},
                  {240, 160, 0xFF4800},
                  {480, 320, 0x0003FF},
                  {559, 399, 0x0003FF},
                  {479, 319, 0x007FFF},
                  {560, 400, 0x007FFF},
                  {300, 300, -2}});
    ExpectStatusRows(app->buffer, {{{4, 568}, "Breed?  Y = Yes   N = No"}});
}

TEST_F(TrayOverlayTest, RandomisePromptHasNoFrames) {
    // The parents are set to cells well inside the grid, so that frames would show if this prompt
    // drew them.
    app->parent1Cell = {2, 1};
    app->parent2Cell = {6, 4};
    ConfirmRandomiseOverlay(*app);
    ExpectStatusRows(app->buffer, {{{4, 568}, "Randomise?  Y = Yes   N = No"}});
    TestBitmap grid(800, 560);
    clear_to_color(grid, makecol(128, 128, 128));
    TestBitmap got(800, 560);
    // Only the grid is copied out for the comparison; the prompt's text lies below it, from row
    // 560 on.
    blit(app->buffer, got, 0, 0, 0, 0, 800, 560);
    EXPECT_EQ(DifferingPixels(got, grid), 0);
}
