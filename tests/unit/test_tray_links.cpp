// Tray files that are symbolic links, and what a killed run left beside the tray files: a link
// is read and written through, the file it leads to replaced beside itself and the link kept;
// the start clears the program's own temporary files of Save/ and nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/save_lock.h"
#include "tray_file_fixtures.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"

namespace fs = std::filesystem;

namespace {

// The names in folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Tray 4 a relative link into another folder, tray 6 an absolute one; tray 6's file holds
// bytes after its tray, which go aside beside it, never into Save/.
TEST(TrayLinks, AreReadAndWrittenThroughAndStayLinks) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    fs::create_directory("shared");
    srand(41);
    PlantTray first[kTrayCount];
    WriteFile("shared/Tray4.plt", TrayFileBytes(first[4].plants));
    Bytes longer = TrayFileBytes(first[6].plants);
    longer.push_back('!');
    WriteFile("shared/six.plt", longer);
    fs::create_symlink("../shared/Tray4.plt", "Save/Tray4.plt");
    fs::create_symlink(fs::absolute("shared/six.plt"), "Save/Tray6.plt");

    PlantTray trays[kTrayCount];
    TrayFileState files[kTrayCount];
    LoadTrays(trays, files);
    EXPECT_EQ(trays[4].plants, first[4].plants);
    EXPECT_EQ(trays[6].plants, first[6].plants);
    trays[4].Randomise();
    trays[6].Randomise();
    ASSERT_TRUE(SaveTrays(trays, files));

    EXPECT_EQ(fs::read_symlink("Save/Tray4.plt"), "../shared/Tray4.plt");
    EXPECT_EQ(fs::read_symlink("Save/Tray6.plt"), fs::absolute("shared/six.plt"));
    EXPECT_EQ(FileBytes("shared/Tray4.plt"), TrayFileBytes(trays[4].plants));
    EXPECT_EQ(FileBytes("shared/six.plt"), TrayFileBytes(trays[6].plants));
    EXPECT_EQ(FileBytes("shared/six.plt.damaged"), longer);
    EXPECT_EQ(Names("shared"),
              (std::vector<std::string>{"Tray4.plt", "six.plt", "six.plt.damaged"}));
    EXPECT_EQ(Names(kSaveDirectory).size(), static_cast<size_t>(kTrayCount));
    // Written as what the link leads to holds: an unchanged tray is not written again.
    EXPECT_TRUE(files[4].exact);
    const FileIdentity written = IdentityOf("shared/Tray4.plt");
    ASSERT_TRUE(SaveTrays(trays, files));
    EXPECT_EQ(IdentityOf("shared/Tray4.plt"), written);
}

// The folder a link leads into held by another program: the tray is not written there, and
// says so; the other trays are written as ever.
TEST(TrayLinks, AFolderInUseIsNotWrittenInto) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    fs::create_directory("other");
    srand(42);
    PlantTray trays[kTrayCount];
    const Bytes old = TrayFileBytes(trays[2].plants);
    WriteFile("other/Tray2.plt", old);
    fs::create_symlink("../other/Tray2.plt", "Save/Tray2.plt");
    trays[2].Randomise();
    int lock = -1;
    ASSERT_EQ(TakeSaveLock("other", &lock), SaveLock::Held);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveTrays(trays));
    close(lock);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tray 2 could not be saved to Save/Tray2.plt: it leads to Save/../other/Tray2.plt, "
              "whose folder is in use by another program\n");
    EXPECT_EQ(FileBytes("other/Tray2.plt"), old);
    EXPECT_TRUE(fs::is_symlink("Save/Tray2.plt"));
    EXPECT_EQ(FileBytes(TrayFileName(3)), TrayFileBytes(trays[3].plants));
}

// Tray 4 a link to tray 5's own file: writing both would keep one and lose the other
// without a word, so tray 5 keeps its file and tray 4 is named.
TEST(TrayLinks, ALinkToAnotherTraysFileIsNotWrittenOverIt) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    srand(43);
    PlantTray trays[kTrayCount];
    WriteFile(TrayFileName(5), TrayFileBytes(trays[5].plants));
    fs::create_symlink("Tray5.plt", "Save/Tray4.plt");
    trays[4].Randomise();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveTrays(trays));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tray 4 could not be saved to Save/Tray4.plt: it leads to Save/Tray5.plt, which "
              "tray 5 is kept in\n");
    EXPECT_EQ(FileBytes(TrayFileName(5)), TrayFileBytes(trays[5].plants));
    EXPECT_EQ(fs::read_symlink("Save/Tray4.plt"), "Tray5.plt");
}

TEST(LeftTemporaries, TheStartRemovesTheTrayFilesOwnAndNothingElse) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    const std::vector<std::string> left = {"Tray4.plt.tmp-Ab12Cd", "Tray0.plt.tmp-zzzzzz",
                                           "Tray9.plt.tmp"};
    const std::vector<std::string> kept = {"Tray4.plt.tmp-Ab12", "notes.txt.tmp-Ab12Cd",
                                           "Tray10.plt.tmp-Ab12Cd", "History.db.tmp-Ab12Cd",
                                           "Tray4.plt.damaged"};
    for (const std::string& name : left) WriteFile("Save/" + name, {'h', 'a', 'l', 'f'});
    for (const std::string& name : kept) WriteFile("Save/" + name, {'m', 'i', 'n', 'e'});
    PlantTray trays[kTrayCount];
    LoadTrays(trays);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(kSaveDirectory), expected);
}
