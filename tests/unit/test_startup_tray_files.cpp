// Tray files met with a fault at start-up: each named once on standard error and on the
// message line, kept aside where it held no tray, its tray's new plants recorded as a step
// of their own kind, which U names; and a later start that finds them gone says nothing.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app_fixture.h"
#include "history/genome_store.h"
#include "history/history_steps.h"
#include "history_fixtures.h"
#include "shell/commands/history_commands.h"
#include "shell/commands/tray_file_notices.h"
#include "shell/modes.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

// The first run of a Save folder, ended as the program ends one: ten tray files and a
// history whose first states they hold.
void FirstRun() {
    auto trays = MakeTrays(31);
    HistoryStore store;
    TrayFileState files[kTrayCount];
    LoadTrays(trays->trays, files);
    StartHistory(&store, kHistoryFileName, trays.get(), files);
    ASSERT_TRUE(SaveTrays(trays->trays, files));
    ASSERT_TRUE(RecordTrayFiles(store, files)) << store.error;
    CloseHistoryStore(&store);
}

// The start of the next run as main takes it, the trays as a fresh app made them; what it
// said on standard error.
std::string StartRun(App& app) {
    app.saveFolder = true;
    LoadTrays(app.trays, app.trayFiles);
    testing::internal::CaptureStderr();
    KeepFaultyTrayFilesAside(app);
    OpenHistory(app);
    return testing::internal::GetCapturedStderr();
}

std::vector<StepSummary> StepsOf(App& app) {
    std::vector<StepSummary> steps;
    EXPECT_TRUE(app.history && ListSteps(*app.history, &steps));
    return steps;
}

void PressU(App& app) {
    key[KEY_U] = 1;
    TrayViewHandler(app);
}

// The tray's plants as the history last holds them, rebuilt.
std::vector<Plant> HistoryTray(App& app, int tray) {
    std::vector<Plant> plants(kPlantsPerTray, Plant(Plant::Blank));
    for (int k = 0; k < kPlantsPerTray; k++)
        EXPECT_TRUE(LoadGenome(*app.history, app.history->trays[tray][k], &plants[k]));
    return plants;
}

const std::string kTray2 = "Save/Tray2.plt";
const std::string kAside2 = "Save/Tray2.plt.damaged";

}  // namespace

TEST(StartupTrayFiles, EachFaultIsNamedOnceKeptAsideAndRecordedAsItself) {
    const struct {
        const char* name;
        std::function<void()> spoil;
        // The line on standard error, less the reason between its brackets.
        const char* saidBefore;
        const char* saidAfter;
        const char* warning;
        bool keptAside;
        StepKind kind;
        const char* undone;
        bool needsNonRoot = false;
    } cases[] = {
        {"cut short",
         [] {
             Bytes bytes = FileBytes(kTray2);
             bytes.resize(bytes.size() / 2);
             WriteFile(kTray2, bytes);
         },
         "Save/Tray2.plt is damaged (plant ",
         "): kept as Save/Tray2.plt.damaged; tray 2 holds new random plants",
         "Tray 2's file was damaged: kept as Save/Tray2.plt.damaged; tray 2 has new plants", true,
         StepKind::Damaged, "Undid the new plants for the damaged file of tray 2"},
        {"another tray with bytes after it",
         [] {
             Bytes bytes = FileBytes("Save/Tray7.plt");
             bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
             WriteFile(kTray2, bytes);
         },
         "Save/Tray2.plt has bytes after its tray (5 bytes follow the tray",
         "): kept as Save/Tray2.plt.damaged; tray 2 was read from it",
         "Tray 2's file had bytes after its tray: kept as Save/Tray2.plt.damaged", true,
         StepKind::File, "Undid the outside change to tray 2"},
        {"a folder in its place",
         [] {
             fs::remove(kTray2);
             fs::create_directory(kTray2);
             WriteFile(kTray2 + "/inside", {7});
         },
         "Save/Tray2.plt is not a file (a folder is in its place",
         "): kept as Save/Tray2.plt.damaged; tray 2 holds new random plants",
         "Tray 2's file was not a file: kept as Save/Tray2.plt.damaged; tray 2 has new plants",
         true, StepKind::Damaged, "Undid the new plants for the damaged file of tray 2"},
        {"too large", [] { fs::resize_file(kTray2, kMaxTrayFileBytes + 1); },
         "Save/Tray2.plt is too large (the file is 67108865 bytes long",
         "): kept as Save/Tray2.plt.damaged; tray 2 holds new random plants",
         "Tray 2's file was too large: kept as Save/Tray2.plt.damaged; tray 2 has new plants", true,
         StepKind::Damaged, "Undid the new plants for the damaged file of tray 2"},
        {"unreadable", [] { chmod(kTray2.c_str(), 0); },
         "Save/Tray2.plt cannot be read (Permission denied", "): tray 2 holds new random plants",
         "Tray 2's file could not be read (Permission denied): tray 2 has new plants", false,
         StepKind::Unread, "Undid the new plants for the unreadable file of tray 2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Root reads a file of mode 000 all the same.
        if (c.needsNonRoot && geteuid() == 0) continue;
        ScopedWorkDir dir;
        fs::create_directory(kSaveDirectory);
        FirstRun();
        const Bytes shown2 = FileBytes(kTray2);
        c.spoil();
        const bool regular = fs::is_regular_file(kTray2);
        const Bytes spoiled = regular && !c.needsNonRoot ? FileBytes(kTray2) : Bytes();

        TestApp holder(32);
        App& app = *holder.app;
        const std::string said = StartRun(app);
        EXPECT_EQ(said.rfind(c.saidBefore, 0), 0u) << said;
        const std::string end = std::string(c.saidAfter) + "\n";
        EXPECT_TRUE(said.size() > end.size() &&
                    said.compare(said.size() - end.size(), end.size(), end) == 0)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

        // Shown once, whole: the text fits the message line.
        ASSERT_EQ(app.waitingWarnings, std::vector<std::string>{c.warning});
        ShowWaitingWarning(app);
        EXPECT_EQ(app.message.text, c.warning);
        EXPECT_TRUE(app.waitingWarnings.empty());

        if (c.keptAside) {
            EXPECT_FALSE(fs::exists(kTray2));
            if (regular) {
                EXPECT_EQ(FileBytes(kAside2), spoiled);
            } else {
                EXPECT_TRUE(fs::exists(kAside2 + "/inside"));
            }
        } else {
            EXPECT_TRUE(fs::exists(kTray2));
            EXPECT_FALSE(fs::exists(kAside2));
        }
        const std::vector<StepSummary> steps = StepsOf(app);
        ASSERT_EQ(steps.size(), 11u);
        EXPECT_EQ(steps.back().kind, c.kind);
        EXPECT_EQ(steps.back().tray, 2);
        EXPECT_FALSE(steps.back().first);

        // U brings back the tray the file held when the first run ended, and says what it undid.
        PressU(app);
        EXPECT_EQ(app.message.text, c.undone);
        std::vector<Plant> before;
        ASSERT_TRUE(ReadTrayFile(shown2.data(), shown2.size(), &before).sound);
        EXPECT_EQ(app.trays[2].plants, before);

        // The end of the run writes the tray anew and keeps no second copy of the file aside.
        if (c.needsNonRoot) chmod(kTray2.c_str(), 0644);
        EXPECT_TRUE(SaveTrays(app.trays, app.trayFiles));
        CloseHistory(app);
        EXPECT_FALSE(fs::exists(kAside2 + ".1"));
    }
}

TEST(StartupTrayFiles, SeveralFaultsAreShownInTurnAndAKilledRunsNextStartSaysNothing) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    FirstRun();
    WriteFile(kTray2, {1, 2, 3});
    fs::remove("Save/Tray5.plt");
    fs::create_directory("Save/Tray5.plt");

    std::vector<Plant> shown2;
    {
        TestApp holder(33);
        App& app = *holder.app;
        const std::string said = StartRun(app);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
        EXPECT_LT(said.find("Save/Tray2.plt is damaged"), said.find("Save/Tray5.plt is not a file"))
            << said;
        ASSERT_EQ(app.waitingWarnings.size(), 2u);
        const std::string second = app.waitingWarnings[1];
        EXPECT_EQ(second.rfind("Tray 5's file was not a file", 0), 0u) << second;

        ShowWaitingWarning(app);
        EXPECT_EQ(app.message.text.rfind("Tray 2's file was damaged", 0), 0u);
        // The second waits while the first is on show, and follows once it has gone.
        ShowWaitingWarning(app);
        EXPECT_EQ(app.message.text.rfind("Tray 2's", 0), 0u);
        app.message.shownAt -= kWarningTime;
        ShowWaitingWarning(app);
        EXPECT_EQ(app.message.text, second);
        EXPECT_TRUE(app.waitingWarnings.empty());
        shown2 = app.trays[2].plants;
        // Killed: the new plants are in the history only.
        CloseHistoryStore(app.history);
        delete app.history;
        app.history = nullptr;
    }

    TestApp holder(34);
    App& app = *holder.app;
    EXPECT_EQ(StartRun(app), "");
    EXPECT_TRUE(app.waitingWarnings.empty());
    EXPECT_EQ(app.trays[2].plants, shown2);
    EXPECT_EQ(HistoryTray(app, 2), shown2);
    EXPECT_EQ(StepsOf(app).size(), 12u);
    CloseHistory(app);
}

// Start-up takes the history in two parts around the first frame: the tray that frame shows,
// then the other nine. A run killed between the two still brings back the tray it showed,
// and the next start records the other trays as it finds them.
TEST(StartupTrayFiles, TheFirstFrameWaitsOnlyForTheTrayItShows) {
    ScopedWorkDir dir;
    fs::create_directory("Save");
    std::vector<Plant> shown0;
    {
        TestApp holder(35);
        App& app = *holder.app;
        app.saveFolder = true;
        LoadTrays(app.trays, app.trayFiles);
        ASSERT_TRUE(OpenHistoryForFirstFrame(app));
        ASSERT_TRUE(app.history);
        EXPECT_FALSE(app.history->trays[0].empty()) << "the first frame's tray is not held";
        for (int t = 1; t < kTrayCount; t++)
            EXPECT_TRUE(app.history->trays[t].empty()) << "tray " << t << " before the frame";
        shown0 = app.trays[0].plants;
        // Killed right after the first frame.
        CloseHistoryStore(app.history);
        delete app.history;
        app.history = nullptr;
    }
    TestApp holder(36);
    App& app = *holder.app;
    app.saveFolder = true;
    LoadTrays(app.trays, app.trayFiles);
    ASSERT_TRUE(OpenHistoryForFirstFrame(app));
    EXPECT_EQ(app.trays[0].plants, shown0) << "the tray the killed run showed is lost";
    const std::vector<Plant> made5 = app.trays[5].plants;
    ReconcileOtherTrays(app);
    EXPECT_EQ(app.trays[5].plants, made5);
    EXPECT_EQ(HistoryTray(app, 5), made5);
    std::vector<int> firsts(kTrayCount, 0);
    for (const StepSummary& step : StepsOf(app)) firsts[step.tray] += step.first;
    EXPECT_EQ(firsts, std::vector<int>(kTrayCount, 1)) << "each tray's first state once";
    CloseHistory(app);
}
