// The random stream belongs to the commands that make plants: start-up's ten trays and the
// clipboard, breeding, mutation and refilling. Reading files, the history, drawing and every
// other command take no number from it, so a refill or a breeding gives the plants the seed says.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "history/genome_store.h"
#include "history/history_store.h"
#include "history_fixtures.h"
#include "plants/breeding.h"
#include "plants/random_source.h"
#include "shell/commands/history_commands.h"
#include "shell/commands/tray_file_notices.h"
#include "shell/modes.h"
#include "tray_file_fixtures.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"
#include "trays/tray_mutation.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kStartSeed = 20261225;
constexpr unsigned kCommandSeed = 4242;
// Start-up makes the ten trays and then the clipboard.
constexpr int kStartupPlants = kTrayCount * kPlantsPerTray + 1;

// Counts every value taken from the program's source, passing on the C library's values.
class CountingSource {
public:
    CountingSource() {
        Count() = 0;
        kw_set_source([] {
            Count()++;
            return kw_crt_source();
        });
    }
    ~CountingSource() { kw_set_source(nullptr); }
    CountingSource(const CountingSource&) = delete;
    CountingSource& operator=(const CountingSource&) = delete;
    static long& Count() {
        static long n = 0;
        return n;
    }
};

// The values that `work` takes when the C library's generator starts from seed.
long DrawsOf(unsigned seed, const std::function<void()>& work) {
    srand(seed);
    CountingSource counting;
    work();
    return CountingSource::Count();
}

long DrawsOfRandomPlants(unsigned seed, int count) {
    return DrawsOf(seed, [count] {
        for (int i = 0; i < count; i++) Plant random;
    });
}

// The plants a generator seeded with seed makes, one after another.
std::vector<Plant> RandomPlants(unsigned seed, int count) {
    srand(seed);
    std::vector<Plant> plants;
    for (int i = 0; i < count; i++) plants.emplace_back();
    return plants;
}

// How a start-up orders its steps: every plant made before the files are read, or as main
// does it, tray 0 first, drawn while the history opens, and the rest after the first frame.
enum class StartOrder { AllPlantsFirst, AsMain };

// The program's start-up after the screen is set: the trays and the clipboard, the tray
// files, the history, the first tray drawn.
struct Program {
    std::unique_ptr<App> app;
    long startupDraws = 0;

    explicit Program(unsigned seed, StartOrder order = StartOrder::AllPlantsFirst) {
        ClearInput();
        startupDraws = DrawsOf(seed, [this, order] {
            app = order == StartOrder::AsMain ? std::make_unique<App>(Progress{})
                                              : std::make_unique<App>();
            app->buffer = create_bitmap(800, 600);
            app->trayImage = create_bitmap(800, 600);
            app->view = create_bitmap(800, 600);
            app->drawings.budgetSeconds = kWholePictureBudgetSeconds;
            app->saveFolder = fs::is_directory(kSaveDirectory);
            if (order == StartOrder::AllPlantsFirst) {
                LoadTrays(app->trays, app->trayFiles);
                KeepFaultyTrayFilesAside(*app);
                OpenHistory(*app);
                TrayRedraw(*app);
                return;
            }
            if (app->saveFolder) LoadTrays(app->trays, app->trayFiles);
            KeepFaultyTrayFilesAside(*app);
            bool otherTraysWait = false;
            TrayRedraw(*app, [&] { otherTraysWait = OpenHistoryForFirstFrame(*app); });
            MakeLaterPlants(*app);
            if (otherTraysWait) ReconcileOtherTrays(*app);
        });
    }
    // The end after Escape: the trays written, the history closed.
    void End() {
        StopAllDrawings(*app);
        SaveTrays(app->trays);
        CloseHistory(*app);
    }
    // A killed run writes nothing more.
    void Kill() {
        StopAllDrawings(*app);
        CloseHistoryStore(app->history);
        delete app->history;
        app->history = nullptr;
    }
    ~Program() {
        if (app->history) Kill();
        destroy_bitmap(app->buffer);
        destroy_bitmap(app->trayImage);
        destroy_bitmap(app->view);
        ClearInput();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

void Press(App& app, int k, bool shift = false) {
    key[k] = 1;
    key[KEY_LSHIFT] = shift;
    RunHandler(app);
    key[KEY_LSHIFT] = 0;
}

void PointAt(int column, int row) {
    mouse_x = column * kCellSize + kCellSize / 2;
    mouse_y = row * kCellSize + kCellSize / 2;
}

// A click whose handler waits for the release, let go where it was pressed.
void Click(App& app, int buttons) {
    mouse_b = buttons;
    std::thread releaser = ReleaseButtonsLater({mouse_x, mouse_y});
    RunHandler(app);
    releaser.join();
}

// The draws of a mutation of the app's parent 1 at the strengths, made as the prompt makes it.
long DrawsOfMutation(const App& app, unsigned seed, const std::vector<int>& strengths) {
    const Plant parent =
        app.trays[app.currentTray].GetPlant(app.parent1Cell.column, app.parent1Cell.row);
    PlantTray scratch(Plant::Blank);
    return DrawsOf(seed, [&] {
        MutateIntoTray(scratch, parent, app.parent1Cell.column, app.parent1Cell.row, strengths,
                       kw_source, kWholePictureBudgetSeconds, bitmap_color_depth(app.trayImage));
    });
}

void WriteTrayFile(int tray, unsigned seed) {
    WriteFile(TrayFileName(tray), TrayFileBytes(RandomPlants(seed, kPlantsPerTray)));
}

struct StartupCase {
    const char* name;
    bool saveFolder;
    // What an earlier life of the folder left there.
    std::function<void()> before;
};

class RandomDraws : public testing::Test {
protected:
    ScopedWorkDir dir;
};

// Folders as earlier runs and other programs leave them.
std::vector<StartupCase> StartupCases() {
    return {
        {"no Save folder", false, [] {}},
        {"an empty Save folder", true, [] {}},
        {"tray files for some trays", true,
         [] {
             WriteTrayFile(2, 7);
             WriteTrayFile(8, 8);
         }},
        {"a history from an earlier run", true,
         [] {
             Program earlier(11);
             PointAt(3, 2);
             Press(*earlier.app, KEY_C);
             PointAt(6, 5);
             Press(*earlier.app, KEY_V);
             earlier.End();
         }},
        {"a damaged history", true,
         [] {
             WriteTrayFile(0, 9);
             WriteFile(kHistoryFileName, Bytes(5000, 0x5a));
         }},
        {"a history that gives back what a killed run bred", true,
         [] {
             {
                 Program first(12);
                 first.End();
             }
             Program killed(13);
             killed.app->destinationTray = 4;
             killed.app->mode = ConfirmBreed;
             Press(*killed.app, KEY_Y);
             killed.Kill();
         }},
        {"a history that gives back tray 0 as a killed run bred it", true,
         [] {
             {
                 Program first(14);
                 first.End();
             }
             Program killed(15);
             killed.app->destinationTray = 0;
             killed.app->mode = ConfirmBreed;
             Press(*killed.app, KEY_Y);
             killed.Kill();
         }},
        {"a damaged tray file and a short one", true,
         [] {
             WriteTrayFile(0, 16);
             WriteFile(TrayFileName(3), Bytes(100, 0x5a));
             WriteFile(TrayFileName(6), Bytes(0, 0));
         }},
    };
}

}  // namespace

TEST_F(RandomDraws, StartUpTakesTheTenTraysAndTheClipboardOnly) {
    const long expected = DrawsOfRandomPlants(kStartSeed, kStartupPlants);
    for (const StartupCase& c : StartupCases()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(kSaveDirectory);
        if (c.saveFolder) fs::create_directory(kSaveDirectory);
        c.before();
        Program run(kStartSeed);
        EXPECT_EQ(run.startupDraws, expected);
    }
}

// Main makes tray 0, draws it while the history opens and makes the other plants after the
// first frame: the same draws, the same plants wherever they come from, the same tray 0
// (restored by the history while it drew, too) and the same first picture.
TEST_F(RandomDraws, StartUpInMainsOrderMakesThePlantsOfAllPlantsFirst) {
    const long expected = DrawsOfRandomPlants(kStartSeed, kStartupPlants);
    const std::string before = "Save.before";
    for (const StartupCase& c : StartupCases()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(kSaveDirectory);
        fs::remove_all(before);
        if (c.saveFolder) fs::create_directory(kSaveDirectory);
        c.before();
        if (c.saveFolder) fs::copy(kSaveDirectory, before, fs::copy_options::recursive);
        std::vector<std::vector<Plant>> trays;
        Plant clipboard(Plant::Blank);
        BITMAP* first = create_bitmap(800, 600);
        {
            Program run(kStartSeed, StartOrder::AsMain);
            EXPECT_EQ(run.startupDraws, expected);
            for (const PlantTray& tray : run.app->trays) trays.push_back(tray.plants);
            clipboard = run.app->clipboard;
            blit(run.app->trayImage, first, 0, 0, 0, 0, 800, 600);
        }
        fs::remove_all(kSaveDirectory);
        if (c.saveFolder) fs::copy(before, kSaveDirectory, fs::copy_options::recursive);
        Program reference(kStartSeed);
        for (int t = 0; t < kTrayCount; t++)
            EXPECT_TRUE(trays[t] == reference.app->trays[t].plants) << "tray " << t;
        EXPECT_TRUE(clipboard == reference.app->clipboard);
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++)
                if (getpixel(first, x, y) != getpixel(reference.app->trayImage, x, y)) {
                    ADD_FAILURE() << "the first picture differs at " << x << ", " << y;
                    y = 600;
                    break;
                }
        destroy_bitmap(first);
    }
}

TEST_F(RandomDraws, EachCommandTakesWhatItMakes) {
    struct CommandCase {
        const char* name;
        // Brings the program to where the command can act; its draws are not counted.
        std::function<void(App&)> prepare;
        std::function<void(App&)> act;
        // The draws the command's own plants take from a generator seeded with seed.
        std::function<long(const App&, unsigned seed)> expected;
    };
    const auto none = [](const App&, unsigned) { return 0L; };
    const auto nothing = [](App&) {};
    const auto pasteOne = [](App& app) {
        PointAt(2, 2);
        Press(app, KEY_C);
        PointAt(7, 4);
        Press(app, KEY_V);
    };
    const CommandCase cases[] = {
        {"breed",
         [](App& app) {
             app.parent1Cell = {4, 1};
             app.parent2Cell = {8, 6};
             app.destinationTray = 3;
             app.mode = ConfirmBreed;
         },
         [](App& app) { Press(app, KEY_Y); },
         [](const App& app, unsigned seed) {
             const PlantTray& tray = app.trays[app.currentTray];
             const Plant parent1 = tray.GetPlant(app.parent1Cell.column, app.parent1Cell.row);
             const Plant parent2 = tray.GetPlant(app.parent2Cell.column, app.parent2Cell.row);
             return DrawsOf(seed, [&] { BreedChildren(parent1, parent2, {}); });
         }},
        {"mutate",
         [](App& app) {
             app.parent1Cell = {5, 2};
             app.destinationTray = 2;
             app.mutationStrength = 4;
             app.mode = ConfirmMutate;
         },
         [](App& app) { Press(app, KEY_Y); },
         [](const App& app, unsigned seed) {
             return DrawsOfMutation(app, seed, EvenStrengths(app.mutationStrength));
         }},
        {"sweep",
         [](App& app) {
             app.parent1Cell = {0, 6};
             app.destinationTray = 0;
             app.mode = ConfirmSweep;
         },
         [](App& app) { Press(app, KEY_Y); },
         [](const App& app, unsigned seed) {
             return DrawsOfMutation(app, seed, SweepStrengths());
         }},
        // The breed prompt's frames draw their flicker from the stream; these do not.
        {"the mutation and sweep prompts' frames, and N",
         [](App& app) { app.mode = ConfirmMutate; },
         [](App& app) {
             for (Mode prompt : {ConfirmMutate, ConfirmSweep}) {
                 app.mode = prompt;
                 for (int frame = 0; frame < 5; frame++) RunOverlay(app);
                 Press(app, KEY_N);
             }
         },
         none},
        {"the strength", nothing,
         [](App& app) {
             Press(app, KEY_CLOSEBRACE);
             Press(app, KEY_OPENBRACE);
         },
         none},
        {"refill",
         [](App& app) {
             app.destinationTray = 6;
             app.mode = ConfirmRandomise;
         },
         [](App& app) { Press(app, KEY_Y); },
         [](const App&, unsigned seed) { return DrawsOfRandomPlants(seed, kPlantsPerTray); }},
        {"copy", [](App&) { PointAt(5, 5); }, [](App& app) { Press(app, KEY_C); }, none},
        {"paste", [](App&) { PointAt(1, 6); }, [](App& app) { Press(app, KEY_V); }, none},
        {"undo", pasteOne, [](App& app) { Press(app, KEY_U); }, none},
        {"redo",
         [&](App& app) {
             pasteOne(app);
             Press(app, KEY_U);
         },
         [](App& app) { Press(app, KEY_U, true); }, none},
        {"the pedigree screen and back", [](App&) { PointAt(4, 3); },
         [](App& app) {
             Press(app, KEY_P);
             Click(app, 2);
         },
         none},
        {"enlarge and back", [](App&) { PointAt(6, 2); },
         [](App& app) {
             Click(app, 1);
             Click(app, 2);
         },
         none},
        {"zoom",
         [](App& app) {
             PointAt(6, 2);
             Click(app, 1);
         },
         [](App& app) {
             mouse_x = 300;
             mouse_y = 200;
             mouse_b = 1;
             RunHandler(app);
             mouse_x = 500;
             mouse_y = 400;
             mouse_b = 0;
             RunHandler(app);
         },
         none},
        {"choose a tray", nothing, [](App& app) { Press(app, KEY_7); }, none},
        {"show a tray", [](App& app) { app.destinationTray = 5; },
         [](App& app) { Press(app, KEY_SPACE); }, none},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(kSaveDirectory);
        fs::create_directory(kSaveDirectory);
        Program run(kStartSeed);
        c.prepare(*run.app);
        const long expected = c.expected(*run.app, kCommandSeed);
        const long taken = DrawsOf(kCommandSeed, [&] { c.act(*run.app); });
        EXPECT_EQ(taken, expected);
    }
}

TEST_F(RandomDraws, ARefillRightAfterStartUpGivesThePlantsThatFollowTheClipboard) {
    fs::create_directory(kSaveDirectory);
    const std::vector<Plant> stream = RandomPlants(kStartSeed, kStartupPlants + kPlantsPerTray);
    Program run(kStartSeed);
    EXPECT_EQ(run.app->clipboard, stream[kStartupPlants - 1]);
    run.app->destinationTray = 4;
    run.app->mode = ConfirmRandomise;
    Press(*run.app, KEY_Y);
    const std::vector<Plant> refill(stream.begin() + kStartupPlants, stream.end());
    EXPECT_EQ(run.app->trays[4].plants, refill);
}

// A history that has let the genomes of a long run go from memory rebuilds them to compare
// and to undo; that takes nothing from the stream either.
TEST_F(RandomDraws, GenomesRebuiltFromTheFileTakeNothing) {
    std::unique_ptr<TenTrays> trays = MakeTrays(31);
    HistoryStore store;
    StartHistory(&store, kMemoryHistory, trays.get());
    BreedAndRecord(store, trays.get(), 0, 2);
    BreedAndRecord(store, trays.get(), 2, 2, 11, 12);
    store.genomes.clear();
    store.genomeOrder.clear();
    const std::vector<Plant>& bred = trays->trays[2].plants;
    long taken = DrawsOf(kCommandSeed, [&] {
        for (int k = 0; k < kPlantsPerTray; k++)
            EXPECT_EQ(IsGenome(store, store.trays[2][k], bred[k]), 1) << k;
    });
    EXPECT_EQ(taken, 0) << "comparing with genomes rebuilt from the file";
    store.genomes.clear();
    store.genomeOrder.clear();
    taken = DrawsOf(kCommandSeed, [&] {
        Plant rebuilt(Plant::Blank);
        EXPECT_TRUE(LoadGenome(store, store.trays[2][20], &rebuilt));
        EXPECT_EQ(rebuilt, bred[20]);
    });
    EXPECT_EQ(taken, 0) << "loading a genome rebuilt from its parents";
    CloseHistoryStore(&store);
}
