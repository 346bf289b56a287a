// plant-tool's output file: refused when it is a device, a folder or an input, and replaced
// only by a whole new picture, whether the tool is killed or the disk is full meanwhile.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "history_fixtures.h"
#include "plant_tool/output_file.h"
#include "plant_tool/save_files.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace fs = std::filesystem;

namespace {

// Temporary files the tool left in a folder.
std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) names.push_back(name);
    }
    return names;
}

// Starts the tool without waiting for it, its output in tool.out and tool.err.
pid_t StartTool(const std::vector<std::string>& words) {
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("tool.out", "w", stdout);
        freopen("tool.err", "w", stderr);
        std::vector<char*> argv = {const_cast<char*>(PLANT_TOOL)};
        for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        execv(PLANT_TOOL, argv.data());
        _exit(127);
    }
    return pid;
}

// A small picture to stand for the old one; what it shows does not matter.
Bytes OldPicture() {
    WriteTray("bare.plt", BareTray());
    const ToolRun run = RunTool({"render", "bare.plt", "-o", "made.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    return FileBytes("made.png");
}

// The output a subcommand's words name, and the inputs it reads with what they are.
struct Refusal {
    std::string output;
    std::vector<std::string> inputs;
    const char* inputsAre;
};

Refusal RefusalOf(const std::vector<std::string>& words) {
    Refusal r;
    for (size_t i = 0; i + 1 < words.size(); i++)
        if (words[i] == "-o") r.output = words[i + 1];
    if (words[0] == "render") {
        r.inputs = {words[1]};
        r.inputsAre = "the tray file";
    } else if (words[0] == "sheet") {
        for (int t = 0; t < kTrayCount; t++)
            r.inputs.push_back(words[1] + "/Tray" + std::to_string(t) + ".plt");
        r.inputsAre = "the tray file";
    } else {
        r.inputs = {words[1] + "/History.db"};
        r.inputsAre = "the history";
    }
    return r;
}

// Runs the words and checks the output is refused as says tells ("plant-tool render: cannot
// write OUT: REASON", status 1). An output not named .png is refused for its name first
// (status 2); the refusal says would give is then checked on the name all the same, since it
// guards every format plant-tool may write.
void ExpectRefused(const std::vector<std::string>& words, const std::string& says) {
    const ToolRun run = RunTool(words);
    const Refusal r = RefusalOf(words);
    if (PictureFormatOf(r.output) != PictureFormat::Unsupported) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, says + "\n");
        return;
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "plant-tool " + words[0] + ": " + r.output +
                           ": plant-tool writes PNG and SVG pictures only; name the output .png "
                           "or .svg (see "
                           "plant-tool " +
                           words[0] + " --help)\n");
    const std::string reason = says.substr(says.find(r.output + ": ") + r.output.size() + 2);
    EXPECT_EQ(OutputProblem(r.output, r.inputs, r.inputsAre), reason);
}

// The format is read from the name's last extension, in any case; a dot in a folder's name
// is no extension.
TEST(ToolOutput, PictureFormatFollowsTheExtension) {
    const struct {
        const char* path;
        PictureFormat format;
    } cases[] = {
        {"x.png", PictureFormat::Png},           {"pictures/x.PNG", PictureFormat::Png},
        {"./a.b.Png", PictureFormat::Png},       {".png", PictureFormat::Png},
        {"x.svg", PictureFormat::Svg},           {"x.png.svg", PictureFormat::Svg},
        {"tree.SvG", PictureFormat::Svg},        {"x.svg.gif", PictureFormat::Unsupported},
        {"x.svg/y", PictureFormat::Unsupported}, {"png", PictureFormat::Unsupported},
        {"x.png/y", PictureFormat::Unsupported}, {"x.pngx", PictureFormat::Unsupported},
        {"x.", PictureFormat::Unsupported},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureFormatOf(c.path), c.format) << c.path;
        EXPECT_EQ(PictureFormatProblem(c.path).empty(), c.format != PictureFormat::Unsupported)
            << c.path;
    }
    EXPECT_EQ(PictureFormatProblem("x.gif"),
              "x.gif: plant-tool writes PNG and SVG pictures only; name the output .png or .svg");
}

TEST(ToolOutput, TargetsThatAreNoPlaceForAPictureAreRefused) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    WriteTray("good.plt", BareTray());
    WriteTray("Save/Tray3.plt", BareTray());
    fs::create_hard_link("good.plt", "other-name.plt");
    fs::create_symlink("good.plt", "link.plt");
    fs::create_symlink("/dev/null", "null-link.png");
    fs::create_directory("pictures");
    fs::create_directory("pictures.png");
    fs::create_hard_link("good.plt", "other-name.png");
    fs::create_symlink("good.plt", "link.png");
    ASSERT_EQ(mkfifo("pipe.png", 0644), 0);
    const Bytes tray = FileBytes("good.plt");
    const struct {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"render", "good.plt", "-o", "/dev/null"},
         "plant-tool render: cannot write /dev/null: it is a character device, not a regular "
         "file"},
        {{"render", "good.plt", "--cell", "0,0", "-o", "/dev/full"},
         "plant-tool render: cannot write /dev/full: it is a character device, not a regular "
         "file"},
        {{"render", "good.plt", "-o", "null-link.png"},
         "plant-tool render: cannot write null-link.png: it is a character device, not a "
         "regular file"},
        {{"render", "good.plt", "-o", "pictures"},
         "plant-tool render: cannot write pictures: Is a directory"},
        {{"render", "good.plt", "-o", "pictures.png"},
         "plant-tool render: cannot write pictures.png: Is a directory"},
        // A FIFO is refused without ever being opened, so the tool does not wait on it.
        {{"render", "good.plt", "-o", "pipe.png"},
         "plant-tool render: cannot write pipe.png: it is a FIFO, not a regular file"},
        {{"render", "good.plt", "-o", "good.plt"},
         "plant-tool render: cannot write good.plt: it is the tray file good.plt itself"},
        {{"render", "good.plt", "--cell", "3,3", "-o", "other-name.plt"},
         "plant-tool render: cannot write other-name.plt: it is the tray file good.plt itself"},
        {{"render", "good.plt", "-o", "link.plt"},
         "plant-tool render: cannot write link.plt: it is the tray file good.plt itself"},
        {{"render", "good.plt", "--cell", "3,3", "-o", "other-name.png"},
         "plant-tool render: cannot write other-name.png: it is the tray file good.plt itself"},
        {{"render", "good.plt", "-o", "link.png"},
         "plant-tool render: cannot write link.png: it is the tray file good.plt itself"},
        {{"sheet", "Save", "-o", "Save/Tray3.plt"},
         "plant-tool sheet: cannot write Save/Tray3.plt: it is the tray file Save/Tray3.plt "
         "itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ExpectRefused(c.words, c.says);
        EXPECT_EQ(FileBytes("good.plt"), tray);
        EXPECT_EQ(FileBytes("Save/Tray3.plt"), tray);
        EXPECT_TRUE(fs::is_symlink("link.plt"));
        EXPECT_TRUE(fs::is_symlink("link.png"));
        EXPECT_TRUE(fs::is_empty("pictures.png"));
        EXPECT_TRUE(fs::is_symlink("null-link.png"));
        EXPECT_TRUE(fs::is_fifo("pipe.png"));
        EXPECT_TRUE(fs::is_empty("pictures"));
        EXPECT_TRUE(Temporaries(".").empty());
        EXPECT_TRUE(Temporaries(kSaveDirectory).empty());
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// No file of a Save folder is ever replaced by a picture: not under its own name, whatever it
// holds, nor under another name when it holds a tray, a history or one of SQLite's files.
TEST(ToolOutput, FilesOfASaveFolderAreRefusedByNameAndByContent) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    SetHistoryClock([]() -> int64_t { return 1767225600; });
    std::unique_ptr<TenTrays> trays = MakeTrays(kSeedOf2026);
    HistoryStore store;
    StartHistory(&store, kHistoryFileName, trays.get());
    // The open history's log and index, and copies of its files under other names.
    ASSERT_TRUE(fs::exists("Save/History.db-wal") && fs::exists("Save/History.db-shm"));
    fs::copy_file("Save/History.db-wal", "log-copy.png");
    fs::copy_file("Save/History.db-shm", "index-copy.png");
    // Closed, the history's file holds all of it, its mark among SQLite files too.
    CloseHistoryStore(&store);
    SetHistoryClock(nullptr);
    fs::copy_file("Save/History.db", "history-copy.png");
    WriteTray("Save/Tray0.plt", BareTray());
    WriteTray("Save/Tray5.plt", BareTray());
    WriteTray("tray-copy.png", SeededTrays(kSeedOf2026)[2]);
    WriteFile("Save/Tray1.plt.damaged", {'c', 'u', 't'});
    WriteFile("Save/History.db.damaged.2", {'o', 'l', 'd'});
    WriteFile("journal-copy.png", {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7, 0, 0, 0, 0});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open("other.png", &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    fs::create_symlink("Save/History.db", "history-link.png");
    const std::pair<const char*, const char*> kLinks[] = {
        {"Save/History.db-wal.foreign", "foreign-log.png"},
        {"Save/History.db-shm.foreign.1", "foreign-index.png"},
        {"Save/History.db-journal.foreign.2", "foreign-journal.png"},
        {"Save/Tray4.plt.tmp", "tray-being-written.png"},
        {"Save/Tray4.plt.tmp-Ab12Cd", "tray-left-by-put.png"}};
    for (const auto& link : kLinks) {
        WriteFile(link.first, {'c', 'u', 't'});
        fs::create_symlink(link.first, link.second);
    }

    const std::string render = "plant-tool render: cannot write ";
    const struct {
        std::vector<std::string> words;
        std::string says;
    } cases[] = {
        {{"render", "Save/Tray0.plt", "-o", "Save/Tray5.plt"},
         render + "Save/Tray5.plt: it is a tray file of plant-breeder"},
        // A name the program reads is refused before anything is there.
        {{"render", "Save/Tray0.plt", "--cell", "1,1", "-o", "Save/Tray3.plt"},
         render + "Save/Tray3.plt: it is a tray file of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "Save/History.db"},
         render + "Save/History.db: it is a history of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "Save/History.db-wal"},
         render + "Save/History.db-wal: it is the log of a history of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "Save/History.db-shm"},
         render + "Save/History.db-shm: it is the shared index of a history of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "Save/History.db-journal"},
         render + "Save/History.db-journal: it is the journal of a history of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "Save/Tray1.plt.damaged"},
         render + "Save/Tray1.plt.damaged: it is a tray file that plant-breeder kept aside as "
                  "damaged"},
        {{"render", "Save/Tray0.plt", "-o", "Save/History.db.damaged.2"},
         render + "Save/History.db.damaged.2: it is a history that plant-breeder kept aside as "
                  "damaged"},
        {{"render", "Save/Tray0.plt", "-o", "Save/History.db.damaged.2-wal"},
         render + "Save/History.db.damaged.2-wal: it is the log of a history that plant-breeder "
                  "kept aside as damaged"},
        // Through a link, the name it leads to is what counts: these hold nothing SQLite or a
        // tray would, and are refused by their names alone.
        {{"render", "Save/Tray0.plt", "-o", "foreign-log.png"},
         render + "foreign-log.png: it is the log of another file, kept aside by plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "foreign-index.png"},
         render + "foreign-index.png: it is the shared index of another file, kept aside by "
                  "plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "foreign-journal.png"},
         render + "foreign-journal.png: it is the journal of another file, kept aside by "
                  "plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "tray-being-written.png"},
         render + "tray-being-written.png: it is the temporary file of a tray file of "
                  "plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "tray-left-by-put.png"},
         render + "tray-left-by-put.png: it is the temporary file of a tray file of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "history-link.png"},
         render + "history-link.png: it is a history of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "tray-copy.png"},
         render + "tray-copy.png: it holds a tray of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "history-copy.png"},
         render + "history-copy.png: it holds a history of plant-breeder"},
        {{"render", "Save/Tray0.plt", "-o", "log-copy.png"},
         render + "log-copy.png: it is the log of an SQLite database"},
        {{"render", "Save/Tray0.plt", "-o", "index-copy.png"},
         render + "index-copy.png: it is the shared index of an SQLite database"},
        {{"render", "Save/Tray0.plt", "-o", "journal-copy.png"},
         render + "journal-copy.png: it is the journal of an SQLite database"},
        {{"render", "Save/Tray0.plt", "-o", "other.png"},
         render + "other.png: it is an SQLite database"},
        {{"sheet", "Save", "-o", "Save/History.db"},
         "plant-tool sheet: cannot write Save/History.db: it is a history of plant-breeder"},
        // The history being read is named as what it is.
        {{"pedigree", "Save", "--tray", "0", "--cell", "0,0", "-o", "Save/History.db"},
         "plant-tool pedigree: cannot write Save/History.db: it is the history Save/History.db "
         "itself"},
        {{"pedigree", "Save", "--tray", "0", "--cell", "0,0", "-o", "Save/Tray1.plt"},
         "plant-tool pedigree: cannot write Save/Tray1.plt: it is a tray file of plant-breeder"},
    };
    std::vector<std::pair<std::string, Bytes>> before;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        if (entry.is_regular_file()) before.emplace_back(entry.path(), FileBytes(entry.path()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ExpectRefused(c.words, c.says);
        EXPECT_FALSE(fs::exists("Save/Tray3.plt"));
        EXPECT_FALSE(fs::exists("Save/History.db-journal"));
        EXPECT_FALSE(fs::exists("Save/History.db-wal"));
        for (const auto& file : before)
            if (file.first.rfind("./tool.", 0) != 0) {
                EXPECT_EQ(FileBytes(file.first), file.second) << file.first;
            }
    }
    // Any other file is still replaced.
    WriteFile("old.png", {1, 2, 3});
    EXPECT_EQ(RunTool({"render", "Save/Tray0.plt", "-o", "old.png"}).status, 0);
    EXPECT_NE(FileBytes("old.png"), (Bytes{1, 2, 3}));
}

namespace {

void Exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

// Save/History.db opened as at start-up beside the files at other/History.db and its
// companions, copied in as a kill leaves them.
void OpenBeside(const std::vector<const char*>& suffixes) {
    for (const char* suffix : suffixes)
        fs::copy_file(std::string("other/History.db") + suffix,
                      std::string(kHistoryFileName) + suffix);
    HistoryStore store;
    std::string aside, reason;
    ASSERT_TRUE(OpenOrReplaceHistory(kHistoryFileName, &store, &aside, &reason)) << store.error;
    CloseHistoryStore(&store);
}

}  // namespace

// Whatever the history keeps aside in Save/ (logs of another file, again and again, a hot
// journal of one, a damaged history with its logs) is refused by its name: every file the
// history's own start leaves there, not a list of the names the test expects.
TEST(ToolOutput, EveryFileTheHistoryKeepsAsideIsRefusedByName) {
    ScopedWorkDir dir;
    fs::create_directories("Save");
    fs::create_directories("other");
    {
        std::unique_ptr<TenTrays> trays = MakeTrays(31);
        HistoryStore store;
        StartHistory(&store, kHistoryFileName, trays.get());
        CloseHistoryStore(&store);
    }
    // Another history, open: its log and index as a kill leaves them, twice over.
    std::unique_ptr<TenTrays> others = MakeTrays(32);
    HistoryStore other;
    StartHistory(&other, "other/live.db", others.get());
    BreedAndRecord(other, others.get(), 0, 5);
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::copy_file(std::string("other/live.db") + suffix,
                      std::string("other/History.db") + suffix);
    CloseHistoryStore(&other);
    OpenBeside({"-wal", "-shm"});
    OpenBeside({"-wal", "-shm"});
    // Another program's database in the middle of a transaction: its journal is hot.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("other/notes.db", &db), SQLITE_OK);
    Exec(db, "PRAGMA synchronous = OFF; CREATE TABLE notes(line TEXT)");
    Exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
         "INSERT INTO notes SELECT printf('%0100d', i) FROM n");
    Exec(db, "BEGIN; UPDATE notes SET line = 'changed'");
    fs::copy_file("other/notes.db-journal", "other/History.db-journal");
    Exec(db, "ROLLBACK");
    sqlite3_close(db);
    OpenBeside({"-journal"});
    // A history that is no history, with a log: both go aside as damaged.
    WriteFile(kHistoryFileName, Bytes(4096, 'x'));
    OpenBeside({"-wal"});

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("Save"))
        names.push_back(entry.path().filename().string());
    for (const char* made :
         {"History.db-wal.foreign", "History.db-shm.foreign", "History.db-wal.foreign.1",
          "History.db-shm.foreign.1", "History.db-journal.foreign", "History.db.damaged",
          "History.db.damaged-wal"})
        EXPECT_NE(std::find(names.begin(), names.end(), made), names.end()) << made;
    WriteTray("bare.plt", BareTray());
    for (const std::string& name : names) {
        const std::string path = "Save/" + name;
        const std::string what = SaveFileByName(path);
        EXPECT_NE(what, "") << name;
        // A picture's name that leads there, as a user's link may.
        fs::remove("out.png");
        fs::create_symlink(path, "out.png");
        const Bytes bytes = FileBytes(path);
        const ToolRun run = RunTool({"render", "bare.plt", "-o", "out.png"});
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.err, "plant-tool render: cannot write out.png: " + what + "\n");
        EXPECT_EQ(FileBytes(path), bytes) << name;
        EXPECT_TRUE(fs::is_symlink("out.png"));
    }
}

// What a replaced picture keeps: its mode and owner, and a link stays a link to the new
// picture.
TEST(ToolOutput, ReplacingKeepsTheModeAndTheLink) {
    ScopedWorkDir dir;
    const Bytes old = OldPicture();
    WriteTray("tray.plt", SeededTrays(kSeedOf2026)[0]);
    WriteFile("kept.png", old);
    fs::permissions("kept.png", fs::perms(0640));
    // Root replacing someone else's picture leaves it theirs.
    const bool root = getuid() == 0;
    if (root) {
        ASSERT_EQ(chown("kept.png", 65534, 65534), 0);
    }
    WriteFile("target.png", old);
    fs::create_symlink("target.png", "link.png");

    for (const char* name : {"kept.png", "link.png"}) {
        SCOPED_TRACE(name);
        const ToolRun run = RunTool({"render", "tray.plt", "-o", name});
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture;
        ASSERT_TRUE(ReadPng(name, &picture, true));
        EXPECT_EQ(picture.width, kGridWidth);
        EXPECT_NE(FileBytes(name), old);
    }
    EXPECT_EQ(fs::status("kept.png").permissions(), fs::perms(0640));
    struct stat kept;
    ASSERT_EQ(stat("kept.png", &kept), 0);
    if (root) {
        EXPECT_EQ(kept.st_uid, 65534u);
        EXPECT_EQ(kept.st_gid, 65534u);
    }
    EXPECT_TRUE(fs::is_symlink("link.png"));
    EXPECT_EQ(FileBytes("target.png"), FileBytes("link.png"));
    EXPECT_TRUE(Temporaries(".").empty());

    // A link to a picture still to be made, through a second link in another folder: the
    // picture is made where the chain ends, and both links stay.
    fs::create_directory("pictures");
    fs::create_symlink("new.png", "pictures/new-link.png");
    fs::create_symlink("pictures/new-link.png", "to-new.png");
    const ToolRun run = RunTool({"render", "tray.plt", "-o", "to-new.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture picture;
    EXPECT_TRUE(ReadPng("pictures/new.png", &picture, true));
    EXPECT_TRUE(fs::is_symlink("to-new.png"));
    EXPECT_TRUE(fs::is_symlink("pictures/new-link.png"));
    EXPECT_TRUE(Temporaries("pictures").empty());
}

// The largest picture of the bushiest plant takes seconds to encode: long enough to stop
// the tool while its temporary file is being written.
TEST(ToolOutput, AStoppedRenderLeavesTheOldPicture) {
    ScopedWorkDir dir;
    const Bytes old = OldPicture();
    WriteTray("bushy.plt", SeededTrays(kSeedOf2026)[kBushyTray]);
    const std::string at = std::to_string(kBushyColumn) + "," + std::to_string(kBushyRow);
    for (const int stop : {SIGKILL, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(stop));
        WriteFile("old.png", old);
        for (const std::string& t : Temporaries(".")) fs::remove(t);
        const pid_t pid = StartTool(
            {"render", "bushy.plt", "--cell", at, "--size", "16384x16384", "-o", "old.png"});
        ASSERT_GT(pid, 0);
        int status = 0;
        bool exited = false;
        while (Temporaries(".").empty()) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(exited) << "the tool ended before it wrote anything: " << ReadText("tool.err");
        // Some of the picture written, not all of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(pid, stop);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the tool finished before it was stopped";
        EXPECT_EQ(WTERMSIG(status), stop);
        EXPECT_EQ(FileBytes("old.png"), old);
        // Nothing can clean up after SIGKILL; any other stop removes the temporary file.
        if (stop != SIGKILL) {
            EXPECT_TRUE(Temporaries(".").empty());
        }
    }
}

// Runs a render onto old.png and onto a new name in folder, which has no room for either,
// and checks that the failure says why and leaves everything there as it was.
void ExpectFullDiskRefusal(const std::string& folder, const char* reason) {
    const Bytes old = FileBytes(folder + "/old.png");
    for (const std::string name : {"old.png", "new.png"}) {
        SCOPED_TRACE(name);
        const std::string path = folder + "/" + name;
        const ToolRun run =
            RunTool({"render", "tray.plt", "--cell", "3,3", "--size", "4000x3000", "-o", path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "plant-tool render: cannot write " + path + ": " + reason + "\n");
        EXPECT_EQ(FileBytes(folder + "/old.png"), old);
        EXPECT_FALSE(fs::exists(folder + "/new.png"));
        EXPECT_TRUE(Temporaries(folder).empty());
    }
}

// A small tmpfs filled to the brim, where the machine lets the tests mount one.
TEST(ToolOutput, AFullDiskLeavesTheOldPicture) {
    ScopedWorkDir dir;
    const Bytes old = OldPicture();
    WriteTray("tray.plt", SeededTrays(kSeedOf2026)[0]);
    fs::create_directory("disk");
    if (mount("tmpfs", "disk", "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno)
                     << "); the file size limit case stands in for a full disk";
    WriteFile("disk/old.png", old);
    // Blocks of zeros until nothing more fits.
    FILE* filler = std::fopen("disk/filler", "wb");
    const std::vector<char> block(4096, 0);
    while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    if (filler) std::fclose(filler);
    ExpectFullDiskRefusal("disk", "No space left on device");
    umount2("disk", MNT_DETACH);
}

// RLIMIT_FSIZE makes every write past the limit fail, for root too, on any machine; the
// limit and the ignored SIGXFSZ are inherited by the tool.
TEST(ToolOutput, AFileSizeLimitLeavesTheOldPicture) {
    ScopedWorkDir dir;
    const Bytes old = OldPicture();
    WriteTray("tray.plt", SeededTrays(kSeedOf2026)[0]);
    fs::create_directory("folder");
    WriteFile("folder/old.png", old);
    rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    limit.rlim_cur = 32768;
    const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    ExpectFullDiskRefusal("folder", "File too large");
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, handler);
}

}  // namespace
