// The atomic writer: a replaced file is either the old one or the whole new one, never
// anything between, and no temporary file outlives the write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/atomic_file.h"
#include "files/file_replace.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

// Runs the writer and its helpers on small real files, then checks the returned error, the
// target's bytes and what else lies in the folder. Tests that touch the disk first enter a
// ScopedWorkDir, because their paths are relative and OtherNames lists the current folder. Some
// change the umask, the file size limit or a signal's handling; these belong to the whole process,
// so they are put back before the next pass. The last tests cover finding left temporaries by name
// and following links to the real target.
const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', ' ', 'o', 'n', 'e'};

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A failed
// stat gives 0, which matches none of the modes expected below, so a missing file fails the check.
mode_t ModeOf(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The names in the working folder besides the given ones.
std::vector<std::string> OtherNames(const std::vector<std::string>& known) {
    std::vector<std::string> others;
    // The iterator skips "." and ".." and does not descend, so a folder counts as one name and its
    // contents are not seen.
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename();
        if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
}

}  // namespace

TEST(AtomicFile, DirectoryOfEveryKindOfPath) {
    // A bare name lies in ".", and a slash in first place is itself the folder, "/" rather than an
    // empty string.
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {{"out.png", "."},
                 {"Save/Tray0.plt", "Save"},
                 {"/out.png", "/"},
                 {"/a/b/c", "/a/b"},
                 {"./x", "."}};
    for (const auto& c : cases) EXPECT_EQ(DirectoryOf(c.path), c.folder) << c.path;
}

TEST(AtomicFile, ReplacesTheFileWholeWithTheModeAskedFor) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keeping the old mode" : "the mode of a new file");
        ScopedWorkDir dir;
        // A fixed mask makes a new file's mode predictable: 0666 without 022 is 0644. The checks
        // up to the restoring umask are EXPECTs, since a failed ASSERT would return early and
        // leave the mask changed.
        const mode_t mask = umask(022);
        WriteFile("out", kOld);
        // 0600 differs from the 0644 of a new file, so the mode afterwards tells which of the two
        // rules was applied.
        chmod("out", 0600);
        AtomicWrite how;
        how.keepAttributes = keep;
        std::string error;
        EXPECT_TRUE(WriteFileAtomically("out", WritingBytes(kNew.data(), kNew.size()), &error, how))
            << error;
        EXPECT_EQ(FileBytes("out"), kNew);
        EXPECT_EQ(ModeOf("out"), keep ? 0600u : 0644u);
        EXPECT_EQ(OtherNames({"out"}), std::vector<std::string>());
        umask(mask);
    }
}

// A temporary file kept for a later rename: whole on the disk with the mode asked for, the
// target untouched until RenameOver, which fails without losing it when the target cannot be
// had.
TEST(AtomicFile, AKeptTemporaryIsWholeAndReplacesTheTargetOnlyWhenRenamed) {
    ScopedWorkDir dir;
    WriteFile("out", kOld);
    chmod("out", 0600);
    std::string temporary, error;
    AtomicWrite how;
    // With this set the writer stops short of the rename and hands back the temporary's name here;
    // the rest of the test depends on that name, hence the ASSERT.
    how.keptTemporary = &temporary;
    ASSERT_TRUE(WriteFileAtomically("out", WritingBytes(kNew.data(), kNew.size()), &error, how))
        << error;
    EXPECT_TRUE(IsTemporaryName(temporary, "out", false)) << temporary;
    EXPECT_EQ(FileBytes(temporary), kNew);
    EXPECT_EQ(ModeOf(temporary), 0600u);
    EXPECT_EQ(FileBytes("out"), kOld);
    fs::create_directory("folder");
    // A plain file cannot be renamed over a folder. The temporary must survive this failure,
    // because the next RenameOver uses it again.
    EXPECT_FALSE(RenameOver(temporary, "folder", &error));
    EXPECT_EQ(error, std::strerror(EISDIR));
    EXPECT_EQ(FileBytes(temporary), kNew);
    EXPECT_TRUE(RenameOver(temporary, "out", &error)) << error;
    EXPECT_EQ(FileBytes("out"), kNew);
    EXPECT_EQ(OtherNames({"out", "folder"}), std::vector<std::string>());
}

TEST(AtomicFile, AFailureAnywhereLeavesTheOldFileAndNoTemporary) {
    // The failures strike at different points: inside the write callback with or without a
    // message, in the hook before the rename, and in the system's own writes.
    enum Failure { WriteSays, WriteSaysNothing, BeforeRename, SizeLimit };
    const struct {
        Failure failure;
        const char* error;
    } cases[] = {{WriteSays, "the encoder failed"},
                 {WriteSaysNothing, "No space left on device"},
                 {BeforeRename, "something took its place"},
                 {SizeLimit, "File too large"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        ScopedWorkDir dir;
        WriteFile("out", kOld);
        AtomicWrite how;
        // 65536 bytes, far above the 1000 allowed in the SizeLimit case, so the limit is met
        // partway through the data.
        const Bytes large(64 * 1024, 'x');
        // BeforeRename and SizeLimit keep this working callback; the other two cases replace it
        // with one that fails.
        std::function<bool(int, std::string*)> write = WritingBytes(large.data(), large.size());
        if (c.failure == WriteSays)
            write = [](int, std::string* error) {
                *error = "the encoder failed";
                return false;
            };
        // The callback leaves the message empty, so the text expected has to come from errno.
        if (c.failure == WriteSaysNothing)
            write = [](int, std::string*) {
                errno = ENOSPC;
                return false;
            };
        if (c.failure == BeforeRename)
            how.beforeRename = [](std::string* error) {
                *error = "something took its place";
                return false;
            };
        rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with EFBIG, whose text is "File too large".
        const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
        if (c.failure == SizeLimit) {
            rlimit limit = old;
            // Only the soft limit drops; with the hard limit unchanged, the old value can be set
            // again without privileges.
            limit.rlim_cur = 1000;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::string error;
        const bool written = WriteFileAtomically("out", write, &error, how);
        // Limit and signal are restored before any check, so that the test's own output and later
        // cases run under normal conditions.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previous);
        EXPECT_FALSE(written);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(FileBytes("out"), kOld);
        EXPECT_EQ(OtherNames({"out"}), std::vector<std::string>());
    }
}

TEST(AtomicFile, AGivenTemporaryNameIsClearedOfALeftoverButNothingElse) {
    ScopedWorkDir dir;
    WriteFile("out", kOld);
    AtomicWrite how;
    how.temporary = "out.tmp";
    WriteFile("out.tmp", {'h', 'a', 'l', 'f'});
    std::string error;
    EXPECT_TRUE(WriteFileAtomically("out", WritingBytes(kNew.data(), kNew.size()), &error, how))
        << error;
    EXPECT_EQ(FileBytes("out"), kNew);
    EXPECT_FALSE(fs::exists("out.tmp"));

    // A folder with something in it, someone else's, is never taken for a leftover.
    fs::create_directory("out.tmp");
    // The file inside keeps the folder from being removed as an empty one would be.
    WriteFile("out.tmp/theirs", kOld);
    // This attempt writes kOld while the target holds kNew, so a write that wrongly went through
    // would show in the bytes.
    EXPECT_FALSE(WriteFileAtomically("out", WritingBytes(kOld.data(), kOld.size()), &error, how));
    EXPECT_EQ(error, std::strerror(EEXIST));
    EXPECT_EQ(FileBytes("out"), kNew);
    EXPECT_EQ(FileBytes("out.tmp/theirs"), kOld);
}

// Only the writer's own names: the target's name, ".tmp-" and six letters or digits, or with
// the fixed form, ".tmp"; never another file's, and never a link or a folder of such a name.
TEST(AtomicFile, LeftTemporariesAreKnownByTheirNamesAlone) {
    struct Name {
        const char* name;
        bool fixed;
        bool temporary;
    };
    // The third field is the answer expected for the target "Tray4.plt". The same "Tray4.plt.tmp"
    // changes its answer with the fixed flag, and the last name belongs to another target,
    // "Tray4.plt.tmp".
    const Name kNames[] = {
        {"Tray4.plt.tmp-Ab12Cd", false, true},
        {"Tray4.plt.tmp-000000", false, true},
        {"Tray4.plt.tmp", true, true},
        {"Tray4.plt.tmp", false, false},
        {"Tray4.plt.tmp-Ab12C", false, false},
        {"Tray4.plt.tmp-Ab12Cde", false, false},
        {"Tray4.plt.tmp-Ab1.Cd", false, false},
        {"Tray4.plt.tmp-Ab12C!", false, false},
        {"Tray4.plt.tmp-Ab12Cd~", false, false},
        {"Tray4.plt", true, false},
        {"Tray4.plt.tmp.tmp-Ab12Cd", false, false},
    };
    for (const Name& n : kNames)
        EXPECT_EQ(IsTemporaryName(n.name, "Tray4.plt", n.fixed), n.temporary) << n.name;

    ScopedWorkDir dir;
    fs::create_directory("f");
    const std::vector<std::string> removed = {"f/a.png.tmp-Ab12Cd", "f/b.png.tmp-zzzzzz"};
    // Each name misses by one thing: no suffix at all, a stem the filter refuses, the fixed form
    // when it is not asked for, and five characters instead of six.
    const std::vector<std::string> kept = {"f/a.png", "f/c.txt.tmp-Ab12Cd", "f/a.png.tmp",
                                           "f/a.png.tmp-Ab12C"};
    for (const std::string& name : removed) WriteFile(name, kOld);
    for (const std::string& name : kept) WriteFile(name, kOld);
    // "linked" and "folder" are six letters each, so these names fit the pattern and only their
    // being a link and a folder spares them.
    fs::create_symlink("a.png", "f/b.png.tmp-linked");
    fs::create_directory("f/a.png.tmp-folder");
    // Receives the name without its temporary suffix, such as "a.png". The size test comes first
    // so that size() - 4 cannot wrap round, and it also refuses a bare ".png".
    const auto pictures = [](const std::string& stem) {
        return stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0;
    };
    std::vector<std::string> said = RemoveLeftTemporaries("f", pictures, false);
    // Folder entries come in no fixed order, so the list is sorted before it is compared.
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, removed);
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(FileBytes(name), kOld) << name;
    EXPECT_TRUE(fs::is_symlink("f/b.png.tmp-linked"));
    EXPECT_TRUE(fs::is_directory("f/a.png.tmp-folder"));
}

// A chain of links ends at the first name that is no link, relative links read from their
// own folders; a link to nothing yet ends where it points, and a loop is refused.
TEST(FollowLinks, EndsWhereTheChainOfLinksEnds) {
    ScopedWorkDir dir;
    fs::create_directories("a/b");
    WriteFile("a/b/file", kOld);
    // Read from the folder "a", "b/file" means a/b/file. "twice" needs two steps: first a/to-file,
    // then a/b/file.
    fs::create_symlink("b/file", "a/to-file");
    fs::create_symlink("a/to-file", "twice");
    // An absolute link gives an absolute result, while the relative ones stay relative to the
    // working folder.
    fs::create_symlink(fs::absolute("a/b/file"), "absolute");
    fs::create_symlink("b/none", "a/to-none");
    fs::create_symlink("loop2", "loop1");
    fs::create_symlink("loop1", "loop2");
    struct Case {
        const char* path;
        std::string leads;
    };
    const Case kCases[] = {
        {"a/b/file", "a/b/file"},  {"a/to-file", "a/b/file"},
        {"twice", "a/b/file"},     {"absolute", fs::absolute("a/b/file").string()},
        {"a/to-none", "a/b/none"}, {"nothing", "nothing"},
    };
    for (const Case& c : kCases) {
        std::string leads;
        ASSERT_TRUE(FollowLinks(c.path, &leads)) << c.path;
        EXPECT_EQ(leads, c.leads) << c.path;
    }
    std::string leads;
    // Cleared first, so that ELOOP can only have been set by the call below.
    errno = 0;
    EXPECT_FALSE(FollowLinks("loop1", &leads));
    EXPECT_EQ(errno, ELOOP);
}
