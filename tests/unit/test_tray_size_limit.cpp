// No tray larger than the reader takes: the size count agrees with the bytes written, the
// bounds of breeding and mutation hold whatever the random choices, the save never writes
// such a tray, and V, B and M that would make one change nothing and record nothing.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app_history_fixture.h"
#include "plant_fixtures.h"
#include "plants/random_source.h"
#include "shell/commands/history_commands.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "tray_file_fixtures.h"
#include "trays/tray_breeding.h"
#include "trays/tray_file.h"
#include "trays/tray_mutation.h"
#include "trays/tray_size.h"

namespace fs = std::filesystem;

namespace {

// A random plant with chromosome i listing `children` children, all pointing at chromosome i.
Plant LongListed(int chromosome, size_t children) {
    Plant plant;
    plant.chromosomes[static_cast<size_t>(chromosome)].children.assign(children, chromosome);
    return plant;
}

}  // namespace

TEST(TraySize, CountsTheBytesTheWriterMakes) {
    srand(31);
    std::vector<Plant> random = PlantTray().plants;
    std::vector<Plant> odd = random;
    odd[5] = LongListed(0, 1000);
    odd[69] = Plant(Plant::Blank);
    odd[12].chromosomes[63].children.clear();
    for (const std::vector<Plant>* plants : {&random, &odd}) {
        EXPECT_EQ(TrayFileSize(*plants), static_cast<int64_t>(TrayFileBytes(*plants).size()));
        EXPECT_EQ(TrayFileSize(*plants), SumTrayFileBytes(*plants).size);
    }
    std::vector<Plant> swapped = random;
    swapped[40] = odd[5];
    EXPECT_EQ(TrayFileSizeWith(random, 40, odd[5]),
              static_cast<int64_t>(TrayFileBytes(swapped).size()));

    std::vector<Plant> full = BareTray();
    FillTrayToTheLimit(&full, 3);
    EXPECT_EQ(static_cast<long long>(TrayFileBytes(full).size()), kMaxTrayFileBytes);
    EXPECT_TRUE(TrayFileFits(TrayFileSize(full)));
    EXPECT_FALSE(TrayFileFits(TrayFileSizeWith(full, 0, LongListed(0, 1))));
}

// Parents whose long lists lie in different chromosomes and in the same one: every tray the
// random choices make stays within the bound, and the parents alone reach it when each
// child takes the longest list of every chromosome.
TEST(TraySize, BreedingAndMutationStayWithinTheirBounds) {
    srand(32);
    const Plant apart1 = LongListed(0, 3000);
    const Plant apart2 = LongListed(7, 2000);
    const Plant same = LongListed(0, 5000);
    struct Parents {
        const char* name;
        const Plant& parent1;
        const Plant& parent2;
    };
    const Parents kParents[] = {
        {"long lists in different chromosomes", apart1, apart2},
        {"the same parent twice", same, same},
        {"a long and a short list in one chromosome", apart1, same},
    };
    for (const Parents& p : kParents) {
        SCOPED_TRACE(p.name);
        const int64_t bound = BredTrayFileBound(p.parent1, p.parent2);
        for (unsigned seed = 0; seed < 8; seed++) {
            srand(seed);
            PlantTray tray(Plant::Blank);
            BreedIntoTray(tray, p.parent1, 0, 0, p.parent2, 1, 0);
            EXPECT_LE(TrayFileSize(tray.plants), bound) << "seed " << seed;
        }
    }
    // The sweep reaches strength 7: the most changes, so the most children added.
    const Plant parent = LongListed(0, 4000);
    const int64_t bound = MutatedTrayFileBound(parent);
    for (const std::vector<int>& strengths : {EvenStrengths(kMaxStrength), SweepStrengths()}) {
        PlantTray tray(Plant::Blank);
        MutateIntoTray(tray, parent, 2, 2, strengths, kw_crt_source, 600, 32);
        EXPECT_LE(TrayFileSize(tray.plants), bound);
    }
    // A mutant may carry more children than a long list's own parent only where lists are
    // short: the bound of a parent of bare chromosomes leaves room for that growth.
    EXPECT_GT(MutatedTrayFileBound(BarePlant()), TrayFileSize(BareTray()));
}

TEST(TraySize, ASaveNeverWritesATrayTheReaderWouldRefuse) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    srand(33);
    PlantTray trays[kTrayCount];
    ASSERT_TRUE(SaveTrays(trays));
    const Bytes old = FileBytes(TrayFileName(4));

    // At the limit the tray is written; four bytes past it, it is not, and the old file stays.
    FillTrayToTheLimit(&trays[2].plants, 0);
    trays[4].plants = trays[2].plants;
    trays[4].plants[1].chromosomes[0].children.push_back(0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveTrays(trays));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Tray 4 could not be saved to Save/Tray4.plt: the tray would take " +
                        std::to_string(kMaxTrayFileBytes + 4) +
                        " bytes, more than a tray file can hold (" +
                        std::to_string(kMaxTrayFileBytes) + " bytes)\n");
    EXPECT_EQ(FileBytes(TrayFileName(4)), old);
    EXPECT_EQ(static_cast<long long>(fs::file_size(TrayFileName(2))), kMaxTrayFileBytes);
    for (const fs::directory_entry& entry : fs::directory_iterator(kSaveDirectory))
        EXPECT_EQ(entry.path().extension(), ".plt") << entry.path() << " was left behind";
}

namespace {

// Tray 0 of the app at the limit, its plant (0,0) the long one, with a history in memory.
class TrayAtTheLimit : public AppWithHistoryTest {
protected:
    // The history's first state of tray 0 is the tray at the limit.
    void SetUp() override {
        AppTest::SetUp();
        FillTrayToTheLimit(&app->trays[0].plants, 0);
        ASSERT_NO_FATAL_FAILURE(GiveMemoryHistory(*app));
    }

    // Runs the handler of the mode with key down over cell (3,2).
    void Press(Mode mode, int k) {
        app->mode = mode;
        mouse_x = 3 * kCellSize + 10;
        mouse_y = 2 * kCellSize + 10;
        key[k] = 1;
        RunHandler(*app);
        EXPECT_EQ(key[k], 0) << "the key was not taken";
    }

    // What a refused command leaves: every tray as it was, no number drawn, nothing to undo.
    void ExpectRefused(const std::vector<std::vector<Plant>>& before, const std::string& said) {
        for (int t = 0; t < kTrayCount; t++) EXPECT_EQ(app->trays[t].plants, before[t]) << t;
        EXPECT_EQ(app->message.text, said);
        EXPECT_EQ(app->mode, TrayView);
        Press(TrayView, KEY_U);
        EXPECT_EQ(app->message.text, kNothingToUndo);
    }

    std::vector<std::vector<Plant>> Trays() const {
        std::vector<std::vector<Plant>> trays;
        for (const PlantTray& tray : app->trays) trays.push_back(tray.plants);
        return trays;
    }
};

}  // namespace

TEST_F(TrayAtTheLimit, APasteThatOutgrowsTheFileChangesNothing) {
    const Plant there = app->trays[0].GetPlant(3, 2);
    // One child more than the plant it would replace: four bytes past the limit.
    app->clipboard = there;
    app->clipboard.chromosomes[9].children.push_back(1);
    const std::vector<std::vector<Plant>> before = Trays();
    Press(TrayView, KEY_V);
    ExpectRefused(before, "Tray 0 would outgrow its file's 64 MiB: nothing pasted");

    // As long as the plant there: the tray stays at the limit, and the paste is a step.
    app->clipboard = there;
    app->clipboard.chromosomes[9].angle += 1;
    Press(TrayView, KEY_V);
    EXPECT_EQ(app->trays[0].GetPlant(3, 2), app->clipboard);
    Press(TrayView, KEY_U);
    EXPECT_EQ(app->trays[0].GetPlant(3, 2), there);
}

TEST_F(TrayAtTheLimit, BreedingAndMutationOfTheLongPlantAreRefusedBeforeAnyDraw) {
    struct Command {
        const char* name;
        Mode prompt;
        const char* says;
    };
    const Command kCommands[] = {
        {"breeding", ConfirmBreed, "These parents could outgrow tray 5's 64 MiB file: not bred"},
        {"mutation", ConfirmMutate,
         "Parent 1's mutants could outgrow tray 5's 64 MiB file: not mutated"},
        {"sweep", ConfirmSweep,
         "Parent 1's mutants could outgrow tray 5's 64 MiB file: not mutated"},
    };
    app->parent1Cell = {0, 0};
    app->parent2Cell = {4, 4};
    app->destinationTray = 5;
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        const std::vector<std::vector<Plant>> before = Trays();
        {
            const ConstantSource counted(0);
            Press(c.prompt, KEY_Y);
            EXPECT_EQ(ScriptedSource::Drawn(), 0u);
        }
        EXPECT_EQ(app->currentTray, 0);
        ExpectRefused(before, c.says);
    }
}
