// plant-tool code and put: the code printed is the cell's, put changes that cell alone, and
// every code or file put cannot use leaves the tray file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codes/plant_code.h"
#include "files/save_lock.h"
#include "tool_fixtures.h"
#include "tool_runner.h"

namespace {

// EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value: a damaged
// file fails the test, but the plants read so far are still returned and compared.
std::vector<Plant> ReadTray(const std::string& path) {
    const Bytes bytes = FileBytes(path);
    std::vector<Plant> plants;
    EXPECT_TRUE(ReadTrayFile(bytes.data(), bytes.size(), &plants).sound) << path;
    return plants;
}

// The tool leaves no temporary file of its own beside the tray.
bool OnlyFiles(const std::vector<std::string>& names) {
    // Looks at the current directory only and passes over the two files tool.out and tool.err.
    std::vector<std::string> there;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename() != "tool.out" && entry.path().filename() != "tool.err")
            there.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order, so they are sorted here, and the
    // caller has to pass its names sorted too.
    std::sort(there.begin(), there.end());
    return there == names;
}

TEST(ToolCodes, CodeIsTheCellsPlantCode) {
    ScopedWorkDir dir;
    const std::vector<Plant> tray = SeededTrays(kSeedOf2026)[kBushyTray];
    WriteTray("t.plt", tray);
    // Column first, then row: the four corners, the bushy cell and one inside. The corners show a
    // mix-up of the two: 9,6 is index 6 * 10 + 9 = 69, the last plant of the tray, while 6,9 would
    // be 96 and outside it.
    const int cells[][2] = {{0, 0}, {9, 0}, {0, 6}, {9, 6}, {kBushyColumn, kBushyRow}, {4, 3}};
    for (const auto& cell : cells) {
        const std::string where = std::to_string(cell[0]) + "," + std::to_string(cell[1]);
        const ToolRun run = RunTool({"code", "t.plt", "--cell", where});
        ASSERT_EQ(run.status, 0) << where << ": " << run.err;
        EXPECT_EQ(run.out, PlantCode(tray[cell[1] * kColumns + cell[0]]) + "\n") << where;
        EXPECT_EQ(run.err, "");
    }
}

TEST(ToolCodes, PutChangesThatCellAlone) {
    const std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    // A plant unlike the seeded ones: 3000 children in one chromosome make its code long enough to
    // need many lines or words, and one float is set from its raw bits.
    Plant odd = trays[2][5];
    odd.chromosomes[0].children.assign(3000, 7);
    odd.chromosomes[1].lengthScale = FloatFromBits(0x7fc01234);
    const std::string code = PlantCode(odd);
    std::string broken;
    // Lines of 70 characters, each ended by a carriage return and a line feed, so the tool has to
    // pass over both. The last piece may be shorter, as substr stops at the end of the text.
    for (size_t i = 0; i < code.size(); i += 70) broken += code.substr(i, 70) + "\r\n";
    std::vector<std::string> words = {"put", "t.plt", "--cell", "3,4"};
    std::vector<std::string> split = words;
    // The same code as many arguments of up to 100 characters, which the tool has to join again
    // without a gap.
    for (size_t i = 0; i < code.size(); i += 100) split.push_back(code.substr(i, 100));
    const struct {
        const char* how;
        std::vector<std::string> words;
        std::string input;
    } cases[] = {
        {"one word", {"put", "t.plt", "--cell", "3,4", code}, ""},
        {"several words", split, ""},
        {"standard input broken over lines", {"put", "t.plt", "--cell", "3,4", "-"}, broken},
        {"cell before the file", {"put", "--cell", "3,4", "t.plt", code}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ScopedWorkDir dir;
        WriteTray("t.plt", trays[0]);
        // A mode that a newly made file would not get by itself: with the common umask of 022 that
        // would be 0644. So the check below fails if the tray is written anew without its mode
        // carried over.
        chmod("t.plt", 0640);
        // Only the case that reads standard input has an input text; for the others no file is
        // made and RunTool is given an empty name.
        if (!c.input.empty()) WriteFile("code.txt", Bytes(c.input.begin(), c.input.end()));
        const ToolRun run = RunTool(c.words, c.input.empty() ? "" : "code.txt");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        std::vector<Plant> expected = trays[0];
        // Cell 3,4 is column 3 of row 4, so index 4 * 10 + 3 = 43. Comparing the whole tray shows
        // that the other 69 plants stayed as they were.
        expected[4 * kColumns + 3] = odd;
        EXPECT_TRUE(ReadTray("t.plt") == expected);
        struct stat status;
        ASSERT_EQ(stat("t.plt", &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u) << "the file keeps its mode";
        // Removed so that only the tray is left to count; remove does nothing when the case never
        // made the file.
        std::filesystem::remove("code.txt");
        EXPECT_TRUE(OnlyFiles({"t.plt"}));
    }
}

// Each case is refused with status 1 and its message, the tray file byte for byte as it was.
TEST(ToolCodes, PutRefusesWhatItCannotUse) {
    const std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    const std::string code = PlantCode(trays[1][0]);
    std::string changed = code;
    // Picks a letter that surely differs from the one in place. Index 200 is the 201st character,
    // and the message counts from 1.
    changed[200] = changed[200] == 'A' ? 'B' : 'A';
    const Bytes sound = TrayFileBytes(trays[0]);
    Bytes longer = sound;
    longer.push_back(0);
    // Thirty bytes end in the middle of a four-byte value that starts at byte 28, hence the "2 of
    // 4 bytes left" in the message.
    const Bytes cut(sound.begin(), sound.begin() + 30);
    // A tray at the limit, and a plant one child longer than the one at cell 1,1.
    std::vector<Plant> full = trays[0];
    // Filled before the plant is copied, so that the copy differs from what stands in the cell by
    // its one added child and nothing else.
    FillTrayToTheLimit(&full, 0);
    // Index 11 is cell 1,1, the cell that every case puts into. One child takes four bytes in the
    // file, so a tray exactly at the limit would end up at the limit plus 4.
    Plant longer11 = full[11];
    longer11.chromosomes[0].children.push_back(0);
    // Kept in a variable of its own because the case below holds only a pointer to its characters;
    // it has to live as long as the cases do.
    const std::string tooLarge = "plant-tool put: cannot write t.plt: the tray would take " +
                                 std::to_string(kMaxTrayFileBytes + 4) +
                                 " bytes, more than a tray file can hold (" +
                                 std::to_string(kMaxTrayFileBytes) + " bytes)";
    const struct {
        const char* what;
        Bytes file;
        std::string code;
        bool readOnly;
        // The start of the message, not all of it: for a dropped character or a code cut short,
        // the position reported is left open.
        const char* says;
    } cases[] = {
        {"a changed character", sound, changed, false,
         "plant-tool put: the plant code is damaged at character 201"},
        {"a character dropped", sound, code.substr(0, 500) + code.substr(501), false,
         "plant-tool put: the plant code is damaged at character "},
        {"a code cut short", sound, code.substr(0, 400), false,
         "plant-tool put: the plant code is damaged at character "},
        {"no code", sound, "hello", false, "plant-tool put: the text holds no plant code"},
        {"a damaged tray", cut, code, false,
         "plant-tool put: t.plt is damaged at byte 28: plant 0, chromosome 1: the file ends "
         "inside angle (2 of 4 bytes left)"},
        {"bytes after the tray", longer, code, false,
         "plant-tool put: cannot write t.plt: it holds 1 byte after its tray, which the new "
         "file would lose"},
        {"a file the user may not write", sound, code, true,
         "plant-tool put: cannot write t.plt: Permission denied"},
        {"a tray the reader would refuse", TrayFileBytes(full), PlantCode(longer11), false,
         tooLarge.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Root passes over the file's permission bits, so the write would succeed and there would
        // be no refusal to see.
        if (c.readOnly && geteuid() == 0) continue;  // root may write it anyway
        ScopedWorkDir dir;
        WriteFile("t.plt", c.file);
        if (c.readOnly) chmod("t.plt", 0444);
        const ToolRun run = RunTool({"put", "t.plt", "--cell", "1,1", c.code});
        EXPECT_EQ(run.status, 1);
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the expected text.
        EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err;
        // The first newline is also the last character, so the message is a single line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_TRUE(FileBytes("t.plt") == c.file);
        EXPECT_TRUE(OnlyFiles({"t.plt"}));
    }
    // A tray that is not there is refused and not created: the folder is still empty afterwards.
    ScopedWorkDir dir;
    const ToolRun run = RunTool({"put", "none.plt", "--cell", "1,1", code});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "plant-tool put: cannot read none.plt: No such file or directory\n");
    EXPECT_TRUE(OnlyFiles({}));
}

// Standard input is read up to the most text a code may take: an endless one is refused
// once past it, the tray as it was.
TEST(ToolCodes, PutReadsStandardInputUpToABound) {
    ScopedWorkDir dir;
    const std::vector<Plant> tray = SeededTrays(kSeedOf2026)[0];
    WriteTray("t.plt", tray);
    const Bytes before = FileBytes("t.plt");
    // /dev/zero never ends, so this run finishes only because the tool stops reading at its bound;
    // a tool that read to the end of its input would hang here.
    const ToolRun run = RunTool({"put", "t.plt", "--cell", "1,1", "-"}, "/dev/zero");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "plant-tool put: standard input holds more than " +
                           std::to_string(kPlantCodeTextMost) +
                           " bytes, more than any plant code takes\n");
    // The refusal comes before anything is written to the tray.
    EXPECT_TRUE(FileBytes("t.plt") == before);
    EXPECT_TRUE(OnlyFiles({"t.plt"}));
}

// A Save folder is written while nothing holds it; held, as the program holds its own, it
// is left alone.
TEST(ToolCodes, PutWritesIntoSaveFolderOnlyWhenFree) {
    ScopedWorkDir dir;
    const std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    std::filesystem::create_directory(kSaveDirectory);
    WriteTray("Save/Tray3.plt", trays[3]);
    const std::string code = PlantCode(trays[7][69]);
    int lock = -1;
    // Here the test stands in for the program: it holds the folder's lock itself while the tool
    // runs.
    ASSERT_EQ(TakeSaveLock(kSaveDirectory, &lock), SaveLock::Held);
    const ToolRun held = RunTool({"put", "Save/Tray3.plt", "--cell", "9,6", code});
    // Closing the descriptor gives the lock up. It is done before the checks, so that the second
    // run finds the folder free.
    close(lock);
    EXPECT_EQ(held.status, 1);
    EXPECT_EQ(held.err,
              "plant-tool put: Save/ is in use by plant-breeder: quit it first, or press I over "
              "the cell\n");
    EXPECT_TRUE(ReadTray("Save/Tray3.plt") == trays[3]);

    // The very same command as before: only the lock made the difference.
    const ToolRun free = RunTool({"put", "Save/Tray3.plt", "--cell", "9,6", code});
    ASSERT_EQ(free.status, 0) << free.err;
    std::vector<Plant> expected = trays[3];
    // Cell 9,6 is index 6 * 10 + 9 = 69.
    expected[69] = trays[7][69];
    EXPECT_TRUE(ReadTray("Save/Tray3.plt") == expected);
}

// Save/Tray3.plt a link into another folder: put locks the Save folder it was named and the
// folder the link leads into, writes beside the file the link leads to, keeps the link a
// link, and clears what a put killed half-way left beside either name, and nothing else.
TEST(ToolCodes, PutThroughALinkLocksBothFoldersAndKeepsTheLink) {
    namespace fs = std::filesystem;
    ScopedWorkDir dir;
    const std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    fs::create_directory(kSaveDirectory);
    fs::create_directory("other");
    WriteTray("other/Tray3.plt", trays[3]);
    // A relative link is resolved from the folder it stands in, not from the working directory:
    // from Save/, ../other/Tray3.plt is the file written just above.
    fs::create_symlink("../other/Tray3.plt", "Save/Tray3.plt");
    const std::string code = PlantCode(trays[7][69]);
    // Each folder is held in turn while the other is free, so a put that locked only one of them
    // would go through in one of the two cases. The second message also says where the link leads,
    // since the user never named that folder.
    const struct {
        const char* held;
        const char* says;
    } kHeld[] = {
        {"Save",
         "plant-tool put: Save/ is in use by plant-breeder: quit it first, or press I over the "
         "cell\n"},
        {"other",
         "plant-tool put: Save/../other/ is in use by plant-breeder: quit it first "
         "(Save/Tray3.plt leads to Save/../other/Tray3.plt)\n"},
    };
    for (const auto& h : kHeld) {
        SCOPED_TRACE(h.held);
        int lock = -1;
        ASSERT_EQ(TakeSaveLock(h.held, &lock), SaveLock::Held);
        const ToolRun run = RunTool({"put", "Save/Tray3.plt", "--cell", "9,6", code});
        // Released before the next case, which would otherwise find both folders held.
        close(lock);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, h.says);
        EXPECT_TRUE(ReadTray("other/Tray3.plt") == trays[3]);
    }

    // Names that a put clears: the tray's own name followed by .tmp- and six letters or digits,
    // beside the link as well as beside its target, and the plain .tmp ending.
    const std::vector<std::string> leftovers = {"other/Tray3.plt.tmp-Ab12Cd",
                                                "Save/Tray3.plt.tmp-9zZ0aA", "Save/Tray3.plt.tmp"};
    // Near misses that must stay: five letters instead of six, a character that is neither letter
    // nor digit, another tray's name, and a name that is no tray's.
    const std::vector<std::string> kept = {"other/Tray3.plt.tmp-notes",
                                           "other/Tray3.plt.tmp-Ab12C!",
                                           "other/Tray5.plt.tmp-Ab12Cd", "other/my.plt.tmp-Ab12Cd"};
    for (const std::string& name : leftovers) WriteFile(name, {'h', 'a', 'l', 'f'});
    for (const std::string& name : kept) WriteFile(name, {'m', 'i', 'n', 'e'});
    const ToolRun free = RunTool({"put", "Save/Tray3.plt", "--cell", "9,6", code});
    ASSERT_EQ(free.status, 0) << free.err;
    // Renaming a new file over the link would put a plain file in its place and leave
    // other/Tray3.plt with the old plants; this and the next checks rule out both.
    EXPECT_TRUE(fs::is_symlink("Save/Tray3.plt"));
    EXPECT_EQ(fs::read_symlink("Save/Tray3.plt"), "../other/Tray3.plt");
    std::vector<Plant> expected = trays[3];
    expected[69] = trays[7][69];
    EXPECT_TRUE(ReadTray("other/Tray3.plt") == expected);
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(FileBytes(name), (Bytes{'m', 'i', 'n', 'e'}));
    // The link is all that is left in Save/, so neither a temporary nor a file made for locking
    // stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(kSaveDirectory), fs::directory_iterator()), 1);
    // The tray and the four files kept, five in all.
    EXPECT_EQ(std::distance(fs::directory_iterator("other"), fs::directory_iterator()),
              1 + static_cast<long>(kept.size()));
}

TEST(ToolCodes, CodeOfUnreadableFileIsStatusOne) {
    ScopedWorkDir dir;
    // Thirty zero bytes, the count first and then the value: too short for a tray, with two bytes
    // left of the value that starts at byte 28.
    WriteFile("short.plt", Bytes(30, 0));
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"none.plt", "plant-tool code: cannot read none.plt: No such file or directory\n"},
        {"short.plt",
         "plant-tool code: short.plt is damaged at byte 28: plant 0, chromosome 1: the file "
         "ends inside angle (2 of 4 bytes left)\n"},
        {".", "plant-tool code: cannot read .: it is a folder\n"},
    };
    for (const auto& c : cases) {
        // The cell is a valid one, so the refusal can only come from the file: missing, damaged,
        // or a folder.
        const ToolRun run = RunTool({"code", c.file, "--cell", "0,0"});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(run.err, c.says);
    }
}

}  // namespace
