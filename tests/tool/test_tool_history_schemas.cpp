// plant-tool history over every schema the program has written, each read as it is, and the
// steps of schema 3: new plants in place of a damaged or an unread tray file.
#include <gtest/gtest.h>

#include <filesystem>

#include "history/history_schema.h"
#include "history_fixtures.h"
#include "old_schemas.h"
#include "tool_runner.h"

namespace fs = std::filesystem;

namespace {

// Ten first states and a breeding into tray 3 at 2026-01-01 00:00:00 UTC.
void BreedingHistory(TenTrays* trays) {
    // A fixed clock gives the steps one known time, so that the listing can be compared word for
    // word.
    SetHistoryClock([]() -> int64_t { return 1767225600; });
    HistoryStore store;
    StartHistory(&store, kHistoryFileName, trays);
    BreedAndRecord(store, trays, 0, 3);
    CloseHistoryStore(&store);
    SetHistoryClock(nullptr);
}

// Step 11 because the ten first states, one for each tray, take 1 to 10.
const std::string kBreedLine =
    "11  2026-01-01 00:00:00  breed      tray 3  all cells  parents 0 (0,0) + 0 (1,0)\n";

}  // namespace

TEST(ToolHistorySchemas, EachVersionIsListedAsItIsAndLeftAsItWas) {
    // The expected lines hold UTC times, so the zone is set before the tool runs.
    setenv("TZ", "UTC", 1);
    const struct {
        int version;
        // SQL that takes a finished history back to that version; null leaves the current schema
        // as written.
        const char* back;
    } cases[] = {{1, kBackToVersion1},
                 {2, kBackToVersion2},
                 {3, kBackToVersion3},
                 {kHistorySchemaVersion, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // A new folder for each case, so that numbering starts at 1 again and no history taken
        // back earlier is found.
        ScopedWorkDir dir;
        fs::create_directory(kSaveDirectory);
        auto trays = MakeTrays(51);
        BreedingHistory(trays.get());
        if (c.back) ExecOn(kHistoryFileName, c.back);
        const ToolRun run = RunTool({"history", "Save"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Ten first states and one breeding, a line each: a heading or a lost step would change
        // the count.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 11) << run.out;
        EXPECT_NE(run.out.find(kBreedLine), std::string::npos) << run.out;
        // Listing must not upgrade the file: a history at version 1 still says 1 afterwards.
        EXPECT_EQ(CountIn(kHistoryFileName, "PRAGMA user_version"), c.version);
    }
}

TEST(ToolHistorySchemas, NewPlantsForADamagedOrUnreadFileAreStepsOfTheirOwnKind) {
    setenv("TZ", "UTC", 1);
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    auto trays = MakeTrays(52);
    BreedingHistory(trays.get());
    // BreedingHistory put the clock back when it ended, so it is fixed again for steps 12 and 13.
    SetHistoryClock([]() -> int64_t { return 1767225600; });
    HistoryStore store;
    ASSERT_TRUE(OpenHistoryStore(kHistoryFileName, &store)) << store.error;
    for (auto [tray, kind] : {std::pair{2, StepKind::Damaged}, std::pair{5, StepKind::Unread}}) {
        // The new plants are made first, since the step records the tray's plants as they stand.
        trays->trays[tray].Randomise();
        ASSERT_TRUE(RecordTrayArrival(store, tray, kind, trays->trays[tray].plants)) << store.error;
    }
    CloseHistoryStore(&store);
    SetHistoryClock(nullptr);

    const ToolRun run = RunTool({"history", "Save"});
    ASSERT_EQ(run.status, 0) << run.err;
    // In the columns every other kind stands in.
    EXPECT_NE(run.out.find(kBreedLine + "12  2026-01-01 00:00:00  damaged    tray 2  all cells\n"
                                        "13  2026-01-01 00:00:00  unread     tray 5  all cells\n"),
              std::string::npos)
        << run.out;
}
