// M, W and the strength in the shell: the prompts, the trays they make, [ and ] at their limits.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "plants/mutation.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "test_support.h"

namespace {

using MutationCommands = AppTest;

// Sets the flag in Allegro's key array by hand and gives the handler one turn, so no real keyboard
// is needed. The flag is not cleared here: taking it is left to the handler, as the bracket test
// checks.
void Press(App& app, int k) {
    key[k] = 1;
    RunHandler(app);
}

}  // namespace

TEST_F(MutationCommands, BracketsStepTheStrengthWithinOneToNineAndSaySo) {
    struct Case {
        const char* name;
        Mode mode;
        int before;
        int keyDown;
        int after;
        const char* message;
    } const cases[] = {
        {"] raises it", TrayView, 2, KEY_CLOSEBRACE, 3,
         "Mutation strength 3: each mutant carries 3 changes"},
        {"[ lowers it", TrayView, 2, KEY_OPENBRACE, 1,
         "Mutation strength 1: each mutant carries 1 change"},
        {"[ at 1 stays", TrayView, 1, KEY_OPENBRACE, 1, "Mutation strength 1 is the least"},
        {"] at 9 stays", TrayView, 9, KEY_CLOSEBRACE, 9, "Mutation strength 9 is the greatest"},
        {"] in the mutation prompt", ConfirmMutate, 4, KEY_CLOSEBRACE, 5,
         "Mutation strength 5: each mutant carries 5 changes"},
        {"[ in the sweep prompt", ConfirmSweep, 4, KEY_OPENBRACE, 3,
         "Mutation strength 3: each mutant carries 3 changes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one app, so mode, strength and message are set afresh. At the limits the
        // strength is the same before and after, and only the message and the cleared key tell a
        // handled press from an ignored one.
        app->mode = c.mode;
        app->mutationStrength = c.before;
        app->message = MessageLine();
        Press(*app, c.keyDown);
        EXPECT_EQ(app->mutationStrength, c.after);
        EXPECT_EQ(app->message.text, c.message);
        EXPECT_EQ(app->mode, c.mode) << "the strength keys leave the mode as it is";
        EXPECT_EQ(key[c.keyDown], 0);
    }
    // A new App is asked, because the loop has overwritten the strength of the fixture's own.
    EXPECT_EQ(App().mutationStrength, 2) << "the strength a run starts with";
}

TEST_F(MutationCommands, YesFillsTheDestinationWithMutantsOfParentOneAndShowsIt) {
    struct Case {
        const char* name;
        Mode prompt;
        int strength;
        // The most chromosomes a mutant in row r may differ in.
        int (*most)(int strength, int row);
    } const cases[] = {
        {"M at strength 2", ConfirmMutate, 2, [](int s, int) { return s; }},
        {"M at strength 7", ConfirmMutate, 7, [](int s, int) { return s; }},
        {"W, whatever the strength", ConfirmSweep, 9, [](int, int row) { return row + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once and will call TearDown at the end, so the
        // pair runs in this order: each case gets a new app, without the tray the last one filled,
        // and one is left for the final TearDown.
        TearDown();
        SetUp();
        app->parent1Cell = {6, 3};
        app->destinationTray = 4;
        app->mutationStrength = c.strength;
        // Both are copies, taken before the key press, so that they still show the old state if
        // the command writes to tray 0.
        const Plant parent = app->trays[0].GetPlant(6, 3);
        const std::vector<Plant> source = app->trays[0].plants;
        // The prompt's mode is set directly, so only the answer is tested here, not the key that
        // opens the prompt.
        app->mode = c.prompt;
        Press(*app, KEY_Y);
        EXPECT_EQ(app->mode, TrayView);
        EXPECT_EQ(app->currentTray, 4);
        EXPECT_TRUE(app->trays[0].plants == source) << "the parent's tray changed";
        const std::vector<Plant>& made = app->trays[4].plants;
        EXPECT_TRUE(made[6 + 3 * kColumns] == parent) << "parent 1 is not at its cell";
        int differing = 0;
        for (int k = 0; k < kPlantsPerTray; k++) {
            if (k == 6 + 3 * kColumns) continue;
            // Plants lie row by row, so k / kColumns is the row. With ten columns the parent's
            // cell (6,3) is index 36, and plant 47 is in row 4, where a sweep allows at most 5
            // changed chromosomes.
            const size_t changed = ChangedChromosomes(parent, made[k]).count();
            EXPECT_GE(changed, 1u) << k;
            EXPECT_LE(changed, static_cast<size_t>(c.most(c.strength, k / kColumns))) << k;
            // Counted with the plants' own comparison, as a check that does not lean on
            // ChangedChromosomes.
            differing += made[k] != parent;
        }
        EXPECT_EQ(differing, kPlantsPerTray - 1);
        // A sweep says which row took which strength, as SweepStrengths made them.
        if (c.prompt == ConfirmSweep) {
            // The case sets strength 9, yet the rows still run from 1 to 7: the sweep takes its
            // strengths from the rows.
            EXPECT_EQ(app->message.text, "Swept into tray 4: rows 0-6 at strengths 1-7");
        }
        TestBitmap expected(800, 600);
        app->trays[4].Draw(expected);
        EXPECT_EQ(DifferingPixels(app->view, expected), 0) << "the view is not the new tray";
        // Position 0 means the action begins with this text; whatever follows it is left open.
        EXPECT_EQ(
            app->lastAction.find(c.prompt == ConfirmMutate ? "Mutated tray 0 (6,3) into tray 4"
                                                           : "Swept tray 0 (6,3) into tray 4"),
            0u)
            << app->lastAction;
    }
}

// The prompt names the destination and the strength; parent 1's frames change colour from
// frame to frame while parent 2's stay blue.
TEST_F(MutationCommands, ThePromptsNameTheirTrayAndStrengthAndFlickerParentOne) {
    REQUIRE_SCREEN();
    struct Case {
        Mode mode;
        std::string text;
    } const cases[] = {
        {ConfirmMutate, "Mutate parent 1 into tray 5 at strength 6? (Y/N)"},
        {ConfirmSweep, "Sweep parent 1 into tray 5 at strengths 1 to 7, row by row? (Y/N)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        app->mode = c.mode;
        app->destinationTray = 5;
        // Strength 6 must show in the first prompt only; the sweep's text names 1 to 7 regardless.
        app->mutationStrength = 6;
        app->parent1Cell = {2, 2};
        app->parent2Cell = {7, 5};
        std::vector<int> greens;
        for (int frame = 0; frame < 6; frame++) {
            // Without this, pixels of an earlier frame could pass for ones the overlay drew now.
            clear_bitmap(app->buffer);
            RunOverlay(*app);
            const int p1 = getpixel(app->buffer, 2 * kCellSize, 2 * kCellSize);
            EXPECT_EQ(getr(p1), 255);
            greens.push_back(getg(p1));
            EXPECT_EQ(getpixel(app->buffer, 7 * kCellSize, 5 * kCellSize), makecol(0, 0, 255));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Sorting brings equal greens together, so unique keeps one of each: 90, 0, 90 would count
        // as 2. A steady colour counts as 1 and fails, but the six frames need not all differ.
        std::sort(greens.begin(), greens.end());
        EXPECT_GT(std::unique(greens.begin(), greens.end()) - greens.begin(), 1);
        TestBitmap text(8 * static_cast<int>(c.text.size()), 8);
        textout_ex(text, font, c.text.c_str(), 0, 0, kColourWhite, kColourBlack);
        TestBitmap shown(8 * static_cast<int>(c.text.size()), 8);
        // The buffer still holds the last frame. The strip cut from it is 8 pixels per character,
        // as wide as the expected text, so anything further right is not compared.
        blit(app->buffer, shown, kTextX, kModeLineY, 0, 0, shown.bmp->w, 8);
        EXPECT_EQ(DifferingPixels(text, shown), 0);
    }
}
