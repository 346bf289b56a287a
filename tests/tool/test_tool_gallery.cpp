// plant-tool gallery: the folders it refuses, a second run that rewrites nothing, and a changed
// tray that rewrites only the files that show it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codes/plant_code.h"
#include "history/album.h"
#include "history_fixtures.h"
#include "old_schemas.h"
#include "plant_tool/gallery_collection.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace fs = std::filesystem;

namespace {

// Ten trays of few plants each (cell k holds the seeded tray's plant k % 3), so that a
// gallery of them is quick to draw; no history.
std::vector<std::vector<Plant>> FewPlantTrays() {
    std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    for (std::vector<Plant>& tray : trays)
        for (int k = 3; k < kPlantsPerTray; k++) tray[k] = tray[k % 3];
    return trays;
}

void WriteSave(const std::vector<std::vector<Plant>>& trays) {
    fs::create_directory(kSaveDirectory);
    for (int t = 0; t < kTrayCount; t++)
        WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays[t]);
}

struct FileState {
    Bytes bytes;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const FileState& o) const {
        return bytes == o.bytes && seconds == o.seconds && nanoseconds == o.nanoseconds;
    }
};

// Every file under the folder by its relative name, with its bytes and modification time.
std::map<std::string, FileState> Files(const std::string& folder) {
    std::map<std::string, FileState> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        struct stat s;
        stat(entry.path().c_str(), &s);
        files[fs::relative(entry.path(), folder).string()] = {
            FileBytes(entry.path()), static_cast<long long>(s.st_mtim.tv_sec),
            static_cast<long long>(s.st_mtim.tv_nsec)};
    }
    return files;
}

}  // namespace

TEST(ToolGallery, RefusesTheSaveFolderAndFoldersOfOtherFiles) {
    ScopedWorkDir dir;
    WriteSave(FewPlantTrays());
    fs::create_directories("other/sub");
    WriteFile("other/notes.txt", {'h', 'i'});
    WriteFile("afile", {'x'});
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"gallery", "Save", "-o", "Save"},
         1,
         "plant-tool gallery: cannot write the gallery into Save: it is the Save folder itself, "
         "which holds only the program's files\n"},
        {{"gallery", "Save", "-o", "Save/site"},
         1,
         "plant-tool gallery: cannot write the gallery into Save/site: it is inside the Save "
         "folder Save, which holds only the program's files\n"},
        {{"gallery", "Save", "-o", "./Save/../Save/x/y"},
         1,
         "plant-tool gallery: cannot write the gallery into ./Save/../Save/x/y: it is inside the "
         "Save folder Save, which holds only the program's files\n"},
        {{"gallery", "Save", "-o", "afile"},
         1,
         "plant-tool gallery: cannot write the gallery into afile: it is not a folder\n"},
        {{"gallery", "Save", "-o", "other"},
         1,
         "plant-tool gallery: cannot write the gallery into other: it holds files and is no "
         "gallery (it has no .plant-gallery) (--force writes the gallery there all the same)\n"},
        {{"gallery", "Save"},
         2,
         "plant-tool gallery: no folder given for the gallery (-o DIR) (see plant-tool gallery "
         "--help)\n"},
        {{"gallery", "-o", "site"},
         2,
         "plant-tool gallery: no Save folder given (see plant-tool gallery --help)\n"},
        {{"gallery", "nowhere", "-o", "site"}, 1, "plant-tool gallery: nowhere is not a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[c.words.size() - 1]);
        const ToolRun run = RunTool(c.words);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists("Save/site"));
    EXPECT_FALSE(fs::exists("site"));
    EXPECT_FALSE(fs::exists("other/index.html"));

    // A gallery's folder with a file of its own besides is refused too, until --force.
    ASSERT_EQ(RunTool({"gallery", "Save", "-o", "site"}).status, 0);
    WriteFile("site/plants/mine.html", {'x'});
    ToolRun run = RunTool({"gallery", "Save", "-o", "site"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "plant-tool gallery: cannot write the gallery into site: it holds plants/mine.html, "
              "which is no file of a gallery (--force writes the gallery there all the same)\n");
    run = RunTool({"gallery", "Save", "-o", "other", "--force"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists("other/index.html"));
    EXPECT_EQ(FileBytes("other/notes.txt"), (Bytes{'h', 'i'})) << "another file is left alone";
    // Nothing of the Save folder changed.
    EXPECT_EQ(
        std::set<std::string>({"Tray0.plt", "Tray1.plt", "Tray2.plt", "Tray3.plt", "Tray4.plt",
                               "Tray5.plt", "Tray6.plt", "Tray7.plt", "Tray8.plt", "Tray9.plt"}),
        [] {
            std::set<std::string> names;
            for (const auto& e : fs::directory_iterator("Save"))
                names.insert(e.path().filename().string());
            return names;
        }());
}

TEST(ToolGallery, ASecondRunRewritesNothingAndAChangedTrayOnlyWhatShowsIt) {
    ScopedWorkDir dir;
    std::vector<std::vector<Plant>> trays = FewPlantTrays();
    WriteSave(trays);
    ToolRun run = RunTool({"gallery", "Save", "-o", "site"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::map<std::string, FileState> first = Files("site");
    // Ten trays of three plants each: a page, a code, a thumbnail and two large pictures each.
    EXPECT_EQ(first.size(), 30u * 5 + 10 + 5) << run.out;
    EXPECT_TRUE(first.count(".plant-gallery"));
    EXPECT_TRUE(first.count("plants/" + PlantKey(PlantCode(trays[7][1])) + ".html"));
    // Left temporaries of a run stopped half-way go; nothing else is touched.
    WriteFile("site/plants/0123456789abcdef.png.tmp-AbC123", {'x'});
    run = RunTool({"gallery", "Save", "-o", "site"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Files("site"), first);
    EXPECT_NE(run.out.find(": 0 written, 165 unchanged, 0 removed"), std::string::npos) << run.out;

    // Tray 7's plant 1 (in cells k % 3 == 1) becomes tray 8's plant 0, already shown elsewhere.
    const std::string gone = PlantKey(PlantCode(trays[7][1]));
    for (int k = 1; k < kPlantsPerTray; k += 3) trays[7][k] = trays[8][0];
    WriteTray("Save/Tray7.plt", trays[7]);
    run = RunTool({"gallery", "Save", "-o", "site"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::map<std::string, FileState> second = Files("site");
    std::set<std::string> changed, removed;
    for (const auto& [name, state] : first) {
        const auto now = second.find(name);
        if (now == second.end())
            removed.insert(name);
        else if (!(now->second == state))
            changed.insert(name);
    }
    for (const auto& entry : second) EXPECT_TRUE(first.count(entry.first)) << entry.first;
    const std::string moved = "plants/" + PlantKey(PlantCode(trays[8][0])) + ".html";
    EXPECT_EQ(changed,
              (std::set<std::string>{".plant-gallery", "index.html", "tray7.html", moved}));
    EXPECT_EQ(removed, (std::set<std::string>{"plants/" + gone + ".html", "plants/" + gone + ".txt",
                                              "plants/" + gone + ".svg", "plants/" + gone + ".png",
                                              "plants/" + gone + "-small.png"}));
    // The plant now at tray 7 says so on its page.
    EXPECT_NE(ReadText("site/" + moved).find("<li>tray 7 (1,0)</li>"), std::string::npos);
}

namespace {

// A Save folder of few plants a tray whose history bred tray 0's first two into tray 3 and,
// with an album, kept two plants, one of them then overwritten by a second breeding.
// *kept is the first kept plant.
void HistorySave(bool album, Plant* kept = nullptr) {
    fs::create_directory(kSaveDirectory);
    SetHistoryClock([]() -> int64_t { return 1767225600; });  // 2026-01-01 00:00:00 UTC
    auto trays = MakeTrays(kSeedOf2026);
    for (PlantTray& tray : trays->trays)
        for (int k = 3; k < kPlantsPerTray; k++) tray.plants[k] = tray.plants[k % 3];
    HistoryStore store;
    StartHistory(&store, kHistoryFileName, trays.get());
    BreedAndRecord(store, trays.get(), 0, 3);
    if (album) {
        EXPECT_TRUE(KeepInAlbum(store, "First child", trays->trays[3].plants[24], {3, 24}));
        if (kept) *kept = trays->trays[3].plants[24];
        EXPECT_TRUE(KeepInAlbum(store, "Tray 5 plant", trays->trays[5].plants[0], {5, 0}));
    }
    BreedAndRecord(store, trays.get(), 0, 3, 1, 2);
    CloseHistoryStore(&store);
    SetHistoryClock(nullptr);
    for (int t = 0; t < kTrayCount; t++)
        WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays->trays[t].plants);
}

}  // namespace

// The album's entries with their names and pages, a kept plant no tray holds any more among
// them, bred plants with links to their parents, and the timeline's links to each step.
TEST(ToolGallery, ShowsTheAlbumAndEachPlantsLineage) {
    ScopedWorkDir dir;
    // Kept before the second breeding overwrote tray 3.
    Plant keptChild(Plant::Blank);
    HistorySave(true, &keptChild);
    const ToolRun run = RunTool({"gallery", "Save", "-o", "site"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string index = ReadText("site/index.html");
    const std::string album = index.substr(index.find("<h2 id=\"album\">"));
    const std::string child = PlantKey(PlantCode(keptChild));
    // The date kept whole on one line: a narrow column would break it at a hyphen.
    EXPECT_NE(album.find("<span class=\"name\">First child</span><span class=\"name\">kept "
                         "<span class=\"when\">2026-01-01</span> 00:00 UTC from tray 3 "
                         "(4,2)</span>"),
              std::string::npos)
        << album;
    EXPECT_NE(ReadText("site/gallery.css").find(".when { white-space: nowrap; }"),
              std::string::npos);
    EXPECT_NE(album.find("Tray 5 plant"), std::string::npos);
    EXPECT_LT(album.find("Tray 5 plant"), album.find("First child")) << "newest first";
    EXPECT_NE(album.find("href=\"plants/" + child + ".html\""), std::string::npos);
    EXPECT_EQ(index.find("href=\"plants/" + child + ".html\""),
              index.find("<h2 id=\"album\">") + album.find("href=\"plants/" + child + ".html\""))
        << "the kept child is in no tray any more";
    const std::string page = ReadText("site/plants/" + child + ".html");
    EXPECT_NE(page.find("<li>in the album as First child</li>"), std::string::npos);
    EXPECT_NE(page.find("Bred from <a href=\""), std::string::npos) << page;
    EXPECT_NE(page.find("timeline.html#step-11\">step 11</a>"), std::string::npos);
    EXPECT_NE(page.find(child + "-provenance.png"), std::string::npos);
    EXPECT_EQ(ReadText("site/plants/" + child + ".txt"), PlantCode(keptChild) + "\n");
    const std::string timeline = ReadText("site/timeline.html");
    EXPECT_NE(timeline.find("<a href=\"tray3.html#step-14\">Step 14</a>"), std::string::npos)
        << timeline;
    EXPECT_NE(timeline.find("<a href=\"index.html#album\">Step 12</a>"), std::string::npos);
    EXPECT_LT(timeline.find("Step 14"), timeline.find("Step 11")) << "newest first";
    EXPECT_NE(ReadText("site/tray3.html").find("<li id=\"step-14\">"), std::string::npos);
}

// A history of the schema before the album, and a Save folder without a history, give an
// empty album; the history is only read.
TEST(ToolGallery, AHistoryWithoutAnAlbumGivesAnEmptyOne) {
    for (bool history : {true, false}) {
        SCOPED_TRACE(history ? "schema 3" : "no history");
        ScopedWorkDir dir;
        HistorySave(false);
        if (history)
            ExecOn(kHistoryFileName, kBackToVersion3);
        else
            fs::remove(kHistoryFileName);
        const Bytes before = history ? FileBytes(kHistoryFileName) : Bytes{};
        const ToolRun run = RunTool({"gallery", "Save", "-o", "site"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(ReadText("site/index.html").find("<p>The album is empty.</p>"),
                  std::string::npos);
        const std::string timeline = ReadText("site/timeline.html");
        EXPECT_EQ(timeline.find("<p>The Save folder has no history.</p>") == std::string::npos,
                  history);
        if (history) {
            EXPECT_EQ(FileBytes(kHistoryFileName), before);
            EXPECT_FALSE(fs::exists("Save/History.db-wal"));
        }
    }
}

// A missing or damaged tray is named where its grid would be; a folder of no trays at all is
// refused before anything is written.
TEST(ToolGallery, TraysThatCannotBeShownAreNamed) {
    ScopedWorkDir dir;
    WriteSave(FewPlantTrays());
    fs::remove("Save/Tray3.plt");
    Bytes damaged = FileBytes("Save/Tray4.plt");
    damaged.resize(1000);
    WriteFile("Save/Tray4.plt", damaged);
    const ToolRun run = RunTool({"gallery", "Save", "-o", "site"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string index = ReadText("site/index.html");
    EXPECT_NE(index.find("<p>Tray 3 is not shown: missing.</p>"), std::string::npos);
    EXPECT_NE(index.find("<p>Tray 4 is not shown: damaged at byte "), std::string::npos);
    EXPECT_NE(ReadText("site/tray3.html").find("<p>Tray 3 is not shown: missing.</p>"),
              std::string::npos);

    fs::create_directories("empty/Save");
    const ToolRun none = RunTool({"gallery", "empty", "-o", "site2"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
              "plant-tool gallery: empty holds none of Tray0.plt to Tray9.plt (is it "
              "empty/Save?)\n");
    EXPECT_FALSE(fs::exists("site2"));
}
