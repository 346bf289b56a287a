// What reading a tray file learns of it (one pass: plants, judgement, hash, identity), and
// the end's writing of only those trays whose files no longer hold them.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "history/genome_codec.h"
#include "tray_file_fixtures.h"
#include "trays/plant_tray.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"

namespace fs = std::filesystem;

namespace {

// Past the size from which a file is hashed on a thread of its own.
constexpr size_t kLongList = 1500000;

// The first argument is taken by value, so the caller's bytes stay as they were and can serve
// several cases.
Bytes Joined(Bytes bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// The sizes used here lie below the file's own; a larger one would pad with zeros instead of
// cutting.
Bytes Cut(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// Asked afresh at each call, so a value kept from before a save can be set against one taken after
// it.
FileIdentity Identity(int tray) {
    return IdentityOf(TrayFileName(tray));
}

}  // namespace

TEST(TrayFileStates, EveryByteIsHashedAsTheFileIsJudged) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    PlantTray trays[kTrayCount];
    std::vector<Plant> large = trays[1].plants;
    // At four bytes an index this list alone takes 6,000,000 bytes of the file, and half of the
    // file's size falls inside it.
    large[3].chromosomes[9].children.assign(kLongList, 5);
    const Bytes tray = TrayFileBytes(trays[0].plants);
    const Bytes largeTray = TrayFileBytes(large);
    const Bytes extra(100000, 0xab);
    // The tray read from each, when it holds one.
    struct Case {
        const char* what;
        Bytes bytes;
        // Empty stands for a file that must be rejected; the checks below derive the expected
        // soundness from it.
        Bytes read;
    };
    const Case cases[] = {
        {"a tray", tray, tray},
        {"a tray with bytes after it", Joined(tray, extra), tray},
        {"a tray cut short", Cut(tray, 5001), {}},
        {"an empty file", Bytes(), {}},
        {"a large tray, hashed beside", largeTray, largeTray},
        {"a large tray with bytes after it", Joined(largeTray, extra), largeTray},
        {"a large tray cut inside its long list", Cut(largeTray, largeTray.size() / 2), {}},
    };
    for (const Case& c : cases) {
        WriteFile(TrayFileName(0), c.bytes);
        PlantTray loaded[kTrayCount];
        // Copied before loading, because a rejected file must leave the tray with the plants it
        // was made with.
        const std::vector<Plant> made = loaded[0].plants;
        TrayFileState files[kTrayCount];
        LoadTrays(loaded, files);
        // An empty or cut file still counts as present; whether it holds a tray is told by sound
        // alone.
        EXPECT_TRUE(files[0].present) << c.what;
        EXPECT_EQ(files[0].sound, !c.read.empty()) << c.what;
        EXPECT_EQ(files[0].size, static_cast<int64_t>(c.bytes.size())) << c.what;
        // The hash covers the whole file, including bytes after the tray and those behind the
        // point where a cut file was found wanting.
        EXPECT_EQ(files[0].hash, HashBytes(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(files[0].identity, Identity(0)) << c.what;
        EXPECT_EQ(TrayFileBytes(loaded[0].plants), c.read.empty() ? TrayFileBytes(made) : c.read)
            << c.what;
        // No file was written for tray 1. Its size of -1 keeps a missing file apart from an empty
        // one, whose size is 0.
        EXPECT_FALSE(files[1].present);
        EXPECT_EQ(files[1].size, -1);
    }
    // Only regular files are read: anything else there is no file to the history.
    fs::remove(TrayFileName(0));
    fs::create_directory(TrayFileName(0));
    // Fresh states, so the check below cannot pass on something left from the loop.
    TrayFileState files[kTrayCount];
    LoadTrays(trays, files);
    EXPECT_FALSE(files[0].present);
}

TEST(TrayFileStates, OnlyTraysTheirFilesNoLongerHoldAreWritten) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    PlantTray trays[kTrayCount];
    ASSERT_TRUE(SaveTrays(trays));
    fs::remove(TrayFileName(5));
    // Seven bytes too many: the tray can still be read, but the file is no longer exactly what a
    // save would write.
    WriteFile(TrayFileName(4), Joined(FileBytes(TrayFileName(4)), Bytes(7, 1)));
    const Bytes withExtra = FileBytes(TrayFileName(4));
    TrayFileState files[kTrayCount];
    LoadTrays(trays, files);
    FileIdentity before[kTrayCount];
    // Taken after loading and before the changes below. Tray 5 has no file yet, so the file made
    // for it must change its identity.
    for (int t = 0; t < kTrayCount; t++) before[t] = Identity(t);

    // What happens to each tray and its file during the run; the trays not named keep both.
    trays[1].plants[8] = trays[0].plants[0];
    // Written under another name and renamed into place, so Tray2.plt becomes a different file
    // rather than the old one with new contents.
    WriteFile("other.plt", TrayFileBytes(trays[9].plants));
    fs::rename("other.plt", TrayFileName(2));
    // UTIME_OMIT leaves the access time alone; the modification time moves to 1000000 seconds
    // after the epoch while the bytes stay the same.
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, TrayFileName(3).c_str(), times, 0), 0);
    const Plant kept = trays[6].plants[2];
    trays[6].plants[2] = trays[0].plants[1];
    // The tray ends with its loaded contents, so having been assigned to must not by itself cause
    // a write.
    trays[6].plants[2] = kept;
    fs::remove(TrayFileName(7));
    ASSERT_TRUE(SaveTrays(trays, files));

    struct Case {
        int tray;
        bool written;
        const char* what;
    };
    const Case cases[] = {
        {0, false, "unchanged"},
        {1, true, "a plant changed"},
        {2, true, "its file replaced from outside"},
        {3, true, "its file touched from outside"},
        {4, true, "bytes after the tray in its file"},
        {5, true, "no file"},
        {6, false, "a plant changed and changed back"},
        {7, true, "its file removed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!(Identity(c.tray) == before[c.tray]), c.written) << c.what;
        // Written or left alone, each file must end up with exactly its tray's bytes.
        const Bytes bytes = FileBytes(TrayFileName(c.tray));
        EXPECT_EQ(bytes, TrayFileBytes(trays[c.tray].plants)) << c.what;
        // SaveTrays brings the states up to date as well, which is what lets the second save below
        // find nothing to do.
        const TrayFileState& file = files[c.tray];
        EXPECT_TRUE(file.present && file.sound && file.holdsTray) << c.what;
        EXPECT_EQ(file.size, static_cast<int64_t>(bytes.size())) << c.what;
        EXPECT_EQ(file.hash, HashBytes(bytes.data(), bytes.size())) << c.what;
        EXPECT_EQ(file.identity, Identity(c.tray)) << c.what;
    }
    // The file with the extra bytes is set aside whole before the exact tray takes its name.
    EXPECT_EQ(FileBytes(TrayFileName(4) + ".damaged"), withExtra);

    // What was just written is known: a second end writes nothing.
    for (int t = 0; t < kTrayCount; t++) before[t] = Identity(t);
    ASSERT_TRUE(SaveTrays(trays, files));
    for (int t = 0; t < kTrayCount; t++) EXPECT_EQ(Identity(t), before[t]) << t;
}
