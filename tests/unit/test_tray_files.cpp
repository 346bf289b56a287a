// LoadTrays and SaveTrays in a scratch working directory: round trips, missing and damaged
// files, and saves that fail without touching the old file.
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "files/little_endian.h"
#include "tray_file_fixtures.h"
#include "trays/plant_tray.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"

namespace fs = std::filesystem;

// Copies the plants, so the result still shows the earlier contents after LoadTrays has changed
// the trays in place.
static std::vector<std::vector<Plant>> Contents(const PlantTray trays[kTrayCount]) {
    std::vector<std::vector<Plant>> contents;
    for (int t = 0; t < kTrayCount; t++) contents.push_back(trays[t].plants);
    return contents;
}

// Lists whatever lies in the directory, by bare name, so leftover temporary or set-aside files
// show up too.
static std::vector<std::string> Names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order; sorting makes two listings comparable with
    // ==.
    std::sort(names.begin(), names.end());
    return names;
}

// The child lists are the one part of a tray file whose length varies, so this count settles the
// file's size.
static size_t ChildCount(const std::vector<Plant>& plants) {
    size_t n = 0;
    for (const Plant& plant : plants)
        for (const Plant::Chromosome& c : plant.chromosomes) n += c.children.size();
    return n;
}

TEST(TrayFiles, RoundTripKeepsEveryField) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    PlantTray saved[kTrayCount];
    // Repeats and self-indices, an empty list, a long list, and floats no breeding makes.
    saved[2].plants[4].chromosomes[7].children = {7, 7, 7, 0, 63, 7};
    saved[2].plants[4].chromosomes[8].children.clear();
    // Negative zero equals 0.0f under ==, so a lost sign would show in the file's bytes rather
    // than in a comparison of values.
    saved[2].plants[5].chromosomes[0].lengthScale = -0.0f;
    // A NaN with chosen low bits. It is unequal to itself as a float, so the comparison of
    // contents below relies on a Plant comparison that accepts identical NaNs.
    saved[2].plants[5].chromosomes[0].angle = FloatFromBits(0x7fc0beef);
    saved[9].plants[69].chromosomes[63].children.assign(1000, 63);
    EXPECT_TRUE(SaveTrays(saved));

    std::vector<Bytes> written;
    for (int t = 0; t < kTrayCount; t++) {
        written.push_back(FileBytes(TrayFileName(t)));
        // 70 plants of 64 chromosomes with 24 fixed bytes each make 107520; each child index adds
        // 4. Tray 9's list of 1000 children thus accounts for 4000 bytes.
        EXPECT_EQ(written[t].size(), 107520 + 4 * ChildCount(saved[t].plants)) << t;
        EXPECT_EQ(written[t], TrayFileBytes(saved[t].plants)) << t;
    }

    PlantTray loaded[kTrayCount];
    LoadTrays(loaded);
    EXPECT_EQ(Contents(loaded), Contents(saved));

    // Saving what was loaded must give the same bytes again, which also catches a field that
    // equality would let pass.
    SaveTrays(loaded);
    for (int t = 0; t < kTrayCount; t++) EXPECT_EQ(FileBytes(TrayFileName(t)), written[t]) << t;
    EXPECT_EQ(Names(kSaveDirectory).size(), 10u) << "nothing but the ten tray files";
}

TEST(TrayFiles, FilesForSomeTraysOnly) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    PlantTray source[kTrayCount];
    WriteFile(TrayFileName(2), TrayFileBytes(source[2].plants));
    WriteFile(TrayFileName(7), TrayFileBytes(source[7].plants));

    PlantTray trays[kTrayCount];
    // The eight trays without a file must keep these plants, so they are copied before loading.
    const auto before = Contents(trays);
    LoadTrays(trays);
    for (int t = 0; t < kTrayCount; t++) {
        const bool hasFile = t == 2 || t == 7;
        EXPECT_EQ(trays[t].plants, hasFile ? source[t].plants : before[t]) << t;
    }

    // Saving makes files for the trays that had none as well as for trays 2 and 7.
    SaveTrays(trays);
    for (int t = 0; t < kTrayCount; t++)
        EXPECT_EQ(FileBytes(TrayFileName(t)), TrayFileBytes(trays[t].plants)) << t;
}

TEST(TrayFiles, WithoutSaveDirectoryNothingIsReadOrWritten) {
    for (const bool saveIsAFile : {false, true}) {
        SCOPED_TRACE(saveIsAFile ? "Save is a plain file" : "no Save at all");
        ScopedWorkDir dir;
        if (saveIsAFile) WriteFile(kSaveDirectory, {'k', 'e', 'e', 'p'});
        // A sound tray file beside the place where Save belongs: it must be neither read nor
        // replaced.
        WriteFile("Tray0.plt", TrayFileBytes(BareTray()));
        const auto namesBefore = Names(".");

        PlantTray trays[kTrayCount];
        const auto before = Contents(trays);
        // A missing folder is an ordinary state, so neither loading nor saving may print a message
        // about it.
        testing::internal::CaptureStderr();
        LoadTrays(trays);
        EXPECT_TRUE(SaveTrays(trays)) << "nothing to write is no failure";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(Contents(trays), before);
        // The same names as before also mean that saving did not create the folder itself.
        EXPECT_EQ(Names("."), namesBefore);
        if (saveIsAFile) {
            EXPECT_EQ(FileBytes(kSaveDirectory), (Bytes{'k', 'e', 'e', 'p'}));
        }
    }
}

TEST(TrayFiles, BytesAfterTheLastRecordAreIgnoredAndKeptAside) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    PlantTray source[kTrayCount];
    Bytes file = TrayFileBytes(source[4].plants);
    const Bytes tray = file;
    file.insert(file.end(), {'m', 'o', 'r', 'e'});
    WriteFile(TrayFileName(4), file);

    PlantTray trays[kTrayCount];
    LoadTrays(trays);
    EXPECT_EQ(trays[4].plants, source[4].plants);

    SaveTrays(trays);
    // The tray's file is rewritten without the four extra bytes, while the copy set aside keeps
    // them.
    EXPECT_EQ(FileBytes(TrayFileName(4)), tray);
    EXPECT_EQ(FileBytes(TrayFileName(4) + ".damaged"), file);
}

// A small sound tray file to damage: bare plants, the first chromosome with three children.
static std::vector<Plant> DamageBase() {
    std::vector<Plant> plants = BareTray();
    // Three children make the first record 24 + 12 = 36 bytes long, so a cut at byte 30 leaves 6
    // of the list's 12 bytes.
    plants[0].chromosomes[0].children = {1, 2, 3};
    return plants;
}

// An empty problem marks a file that must be read. Then plants holds the expected contents and
// offset is not checked; otherwise plants stays unused.
struct DamagedCase {
    std::string name;
    Bytes file;
    // For a rejected file: the first problem and where it lies.
    std::string problem;
    // Points to the start of the field at fault, not to where the bytes run out: a file cut at 22
    // reports 20, where the child count begins.
    long offset;
    // For a file that is read: the plants it holds.
    std::vector<Plant> plants;
};

static std::vector<DamagedCase> DamagedCases() {
    const std::vector<Plant> base = DamageBase();
    const Bytes whole = TrayFileBytes(base);
    const size_t size = whole.size();
    // The last record of the file. It has no children, so its child count is the file's last four
    // bytes.
    const size_t last = RecordOffset(base, 69, 63);
    auto cut = [&](size_t n) { return Bytes(whole.begin(), whole.begin() + n); };
    // Overwrites the child count, 20 bytes into the record, and leaves all other bytes alone, so
    // the count no longer agrees with the list behind it. As a signed number 0xffffffff is -1 and
    // 0x80000000 is -2147483648.
    auto count = [&](int k, int i, uint32_t n) {
        Bytes b = whole;
        PutWord(&b, RecordOffset(base, k, i) + 20, n);
        return b;
    };
    // Changes the plants before they are turned into bytes, so the file keeps a sound layout and
    // just its values are unusual.
    auto odd = [&](auto change) {
        std::vector<Plant> plants = base;
        change(plants);
        return plants;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    // Chromosome indices run from 0 to 63, so 64 lies just past the end and -1 just before the
    // start. The file is still accepted, with both indices kept.
    const std::vector<Plant> badIndices = odd([](std::vector<Plant>& p) {
        p[0].chromosomes[0].children = {64, -1, 0};
    });
    // The last value is a signalling NaN. Arithmetic could turn it into a quiet one, so the check
    // for equal bytes demands that the bits are carried over untouched.
    const std::vector<Plant> oddFloats = odd([&](std::vector<Plant>& p) {
        p[0].chromosomes[0].lengthScale = FloatFromBits(0x7fc00123);
        p[0].chromosomes[0].angle = inf;
        p[33].chromosomes[5].lengthScale = -inf;
        p[33].chromosomes[5].angle = FloatFromBits(0xff800001);
    });
    // Extreme lengths, angles and colours, with eight children that all name chromosome 0 itself,
    // so that drawing must cope with a plant branching into itself at enormous sizes.
    const std::vector<Plant> hugeValues = odd([&](std::vector<Plant>& p) {
        Plant::Chromosome& c = p[69].chromosomes[0];
        c.lengthScale = big;
        c.angle = -big;
        c.red = std::numeric_limits<int>::max();
        c.green = std::numeric_limits<int>::min();
        c.children = {0, 0, 0, 0, 0, 0, 0, 0};
    });
    // The count 0x7fffffff needs 2147483647 * 4 = 8589934588 bytes, which does not fit in 32 bits,
    // so the message also shows that the size was worked out in a wider type. A wrapped product
    // would be small or negative and could slip past the comparison with the bytes left.
    return {
        {"empty file",
         {},
         "plant 0, chromosome 0: the file ends inside lengthScale (0 of 4 bytes left)",
         0,
         {}},
        {"cut inside the first float",
         cut(3),
         "plant 0, chromosome 0: the file ends inside lengthScale (3 of 4 bytes left)",
         0,
         {}},
        {"cut inside the first child count",
         cut(22),
         "plant 0, chromosome 0: the file ends inside child count (2 of 4 bytes left)",
         20,
         {}},
        {"cut inside the first child list",
         cut(30),
         "plant 0, chromosome 0: child count 3 needs 12 bytes, only 6 are left",
         20,
         {}},
        {"cut between two plants",
         cut(RecordOffset(base, 35, 0)),
         "plant 35, chromosome 0: the file ends inside lengthScale (0 of 4 bytes left)",
         static_cast<long>(RecordOffset(base, 35, 0)),
         {}},
        {"one byte short",
         cut(size - 1),
         "plant 69, chromosome 63: the file ends inside child count (3 of 4 bytes left)",
         static_cast<long>(size - 4),
         {}},
        {"negative child count",
         count(10, 5, 0xffffffff),
         "plant 10, chromosome 5: negative child count -1",
         static_cast<long>(RecordOffset(base, 10, 5) + 20),
         {}},
        {"most negative child count",
         count(10, 5, 0x80000000),
         "plant 10, chromosome 5: negative child count -2147483648",
         static_cast<long>(RecordOffset(base, 10, 5) + 20),
         {}},
        {"child count 0x7fffffff",
         count(69, 63, 0x7fffffff),
         "plant 69, chromosome 63: child count 2147483647 needs 8589934588 bytes, only 0 are left",
         static_cast<long>(last + 20),
         {}},
        {"child count one past the end",
         count(69, 63, 1),
         "plant 69, chromosome 63: child count 1 needs 4 bytes, only 0 are left",
         static_cast<long>(last + 20),
         {}},
        // The list fits the file exactly, and so leaves the tray without its other records.
        {"child count taking the rest of the file",
         count(0, 0, (size - 24) / 4),
         "plant 0, chromosome 1: the file ends inside lengthScale (0 of 4 bytes left)",
         static_cast<long>(size),
         {}},
        {"child indices 64 and -1", TrayFileBytes(badIndices), "", 0, badIndices},
        {"NaN and infinite floats", TrayFileBytes(oddFloats), "", 0, oddFloats},
        {"huge values", TrayFileBytes(hugeValues), "", 0, hugeValues},
    };
}

TEST(DamagedTrayFiles, EachHasItsDocumentedOutcome) {
    PlantTray trays[kTrayCount];
    // The trays are built once for all cases, so these plants serve both to reset tray 3 and to
    // recognise a rejected file.
    const std::vector<Plant> made = trays[3].plants;
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        fs::create_directory(kSaveDirectory);
        WriteFile(TrayFileName(3), c.file);
        const bool rejected = !c.problem.empty();

        // The same bytes are first judged straight from memory, which gives the problem and
        // offset, and then through a real file by LoadTrays.
        const TrayFileCheck check = ReadTrayFile(c.file.data(), c.file.size(), nullptr);
        EXPECT_EQ(check.sound, !rejected);
        EXPECT_EQ(check.problem, c.problem);
        if (rejected) {
            EXPECT_EQ(check.offset, c.offset);
        }

        // An earlier case may have loaded its own plants here; without the reset a rejected file
        // would seem to have changed the tray.
        trays[3].plants = made;
        LoadTrays(trays);
        EXPECT_EQ(trays[3].plants, rejected ? made : c.plants);
        // Drawing leaves out what the file holds that no chromosome can reach.
        TestBitmap picture(kGridWidth, kGridHeight);
        // The picture is not compared with anything: the point is that drawing comes to an end
        // with odd indices, floats and sizes.
        trays[3].Draw(picture);

        SaveTrays(trays);
        // Holds for both outcomes: after a rejected file the made plants are written in its place,
        // after an accepted one the plants it held.
        EXPECT_EQ(FileBytes(TrayFileName(3)), TrayFileBytes(trays[3].plants));
        if (rejected) {
            EXPECT_EQ(FileBytes(TrayFileName(3) + ".damaged"), c.file);
        } else {
            EXPECT_EQ(FileBytes(TrayFileName(3)), c.file) << "written back unchanged";
            EXPECT_FALSE(fs::exists(TrayFileName(3) + ".damaged"));
        }
    }
}

TEST(DamagedTrayFiles, EarlierOnesAreNeverReplaced) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    const std::string name = TrayFileName(3);
    // Three bytes do not even fill the first float, so the file is rejected and has to be set
    // aside. The plain name and .1 are taken, which leaves .2.
    WriteFile(name, {'n', 'e', 'w'});
    WriteFile(name + ".damaged", {'o', 'n', 'e'});
    WriteFile(name + ".damaged.1", {'t', 'w', 'o'});

    PlantTray trays[kTrayCount];
    LoadTrays(trays);
    SaveTrays(trays);
    EXPECT_EQ(FileBytes(name + ".damaged"), (Bytes{'o', 'n', 'e'}));
    EXPECT_EQ(FileBytes(name + ".damaged.1"), (Bytes{'t', 'w', 'o'}));
    EXPECT_EQ(FileBytes(name + ".damaged.2"), (Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(FileBytes(name), TrayFileBytes(trays[3].plants));
}

TEST(TrayFiles, LeftoverTemporaryFileIsReplaced) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    const std::string temporary = TrayFileName(6) + ".tmp";
    // Stands for what an interrupted save leaves behind. It must not block the next save or end up
    // in the tray's file.
    WriteFile(temporary, {'h', 'a', 'l', 'f'});
    PlantTray trays[kTrayCount];
    SaveTrays(trays);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(FileBytes(TrayFileName(6)), TrayFileBytes(trays[6].plants));
}

// Writes past this many bytes of any file fail with EFBIG, for root as well: a full disk.
class FileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, whose default action ends the process; once ignored,
    // the write fails with EFBIG instead. The signal is therefore dealt with before the limit is
    // set. Just the soft limit is lowered, so that the destructor may raise it again without being
    // root.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit and the signal's handling belong to the whole process, so both are put back for
    // the tests that follow. The limit goes first, while the signal is still ignored.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_;
    sighandler_t previous_;
};

TEST(FailedSave, LeavesTheOldFileByteForByte) {
    enum Failure { TemporaryIsADirectory, DiskFull };
    for (const Failure failure : {TemporaryIsADirectory, DiskFull}) {
        // A damaged old file would be set aside by a save that succeeds, so this case shows that a
        // failing one leaves it under its own name.
        for (const bool oldIsDamaged : {false, true}) {
            SCOPED_TRACE(
                std::string(failure == DiskFull ? "disk full" : "temporary is a directory") +
                (oldIsDamaged ? ", old file damaged" : ", old file sound"));
            ScopedWorkDir dir;
            fs::create_directory(kSaveDirectory);
            const std::string name = TrayFileName(3);
            const std::string temporary = name + ".tmp";
            Bytes old = TrayFileBytes(DamageBase());
            // The fixed parts of a tray alone take 107520 bytes, so 5001 bytes cannot hold one.
            if (oldIsDamaged) old.resize(5001);
            WriteFile(name, old);

            PlantTray trays[kTrayCount];
            // Tray 3 alone is larger than any tray the program makes.
            trays[3].plants[0].chromosomes[0].children.assign(50000, 0);
            if (failure == TemporaryIsADirectory) {
                fs::create_directory(temporary);
                // With a file inside, the directory cannot be removed by a plain unlink or rmdir
                // to make room for the temporary file.
                WriteFile(temporary + "/inside", {'x'});
            }
            testing::internal::CaptureStderr();
            {
                // Tray 3 needs at least 107520 + 50000 * 4 = 307520 bytes and so runs into the
                // limit of 250000, while the other trays stay below it. The inner scope lifts the
                // limit before the captured messages are read.
                FileSizeLimit limit(failure == DiskFull ? 250000 : RLIM_INFINITY);
                EXPECT_FALSE(SaveTrays(trays)) << "one tray not written fails the save";
            }
            const std::string messages = testing::internal::GetCapturedStderr();

            EXPECT_EQ(FileBytes(name), old);
            // One line means that the other nine trays were saved without complaint and that the
            // failure was reported once.
            EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
            // The system's own words: the limit is "File too large", and the temporary
            // file's name is taken by someone else's directory.
            EXPECT_EQ(messages, std::string("Tray 3 could not be saved to Save/Tray3.plt: ") +
                                    (failure == DiskFull ? "File too large" : "File exists") +
                                    "\n");
            if (failure == TemporaryIsADirectory) {
                EXPECT_TRUE(fs::exists(temporary + "/inside")) << "someone else's directory";
            } else {
                // The part written before the disk filled up must be removed again.
                EXPECT_FALSE(fs::exists(temporary));
            }
            // The old file may be set aside just when a new one takes its place; otherwise the
            // tray would be left without a file.
            EXPECT_FALSE(fs::exists(name + ".damaged"));
            // One failing tray must not keep the others from being saved, including those that
            // come after it.
            for (int t = 0; t < kTrayCount; t++) {
                if (t == 3) continue;
                EXPECT_EQ(FileBytes(TrayFileName(t)), TrayFileBytes(trays[t].plants)) << t;
            }
        }
    }
}

// The user and group that stand for an ordinary user when the tests run as root.
constexpr uid_t kNobody = 65534;

// What saving as an ordinary user came to.
enum class UserSave { Saved, Failed, NotPossible };

// Saves trays in a child process, as an ordinary user when the tests run as root (root may
// write any file whatever its mode); its standard error goes to save.err.
static UserSave SaveAsOrdinaryUser(PlantTray trays[kTrayCount]) {
    // An exit status apart from 0 for saved and 1 for failed, so the parent can tell a test that
    // could not be set up from a save that failed.
    constexpr int kNotPossible = 4;
    // The child works on its own copy of the process, so giving up root and redirecting standard
    // error leave the test program as it was.
    const pid_t child = fork();
    if (child == 0) {
        // Opened while the child still has its first user's rights. Each way out uses _exit, which
        // skips the exit handlers and buffered output copied from the parent.
        if (!std::freopen("save.err", "w", stderr)) _exit(kNotPossible);
        // The order matters: setgroups and setgid need root's rights, which setuid gives up for
        // good. Leaving the groups in place could still grant access through one of them.
        if (getuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(kNotPossible);
        // A scratch folder under a parent that user may not enter proves nothing.
        if (access(kSaveDirectory, W_OK | X_OK) != 0) _exit(kNotPossible);
        const bool saved = SaveTrays(trays);
        // _exit does not flush the stdio streams, so the message is pushed out to save.err by
        // hand.
        std::fflush(stderr);
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status to read, so this is recorded as a test failure
    // of its own.
    if (!WIFEXITED(status)) {
        ADD_FAILURE() << "the saving child ended with status " << status;
        return UserSave::Failed;
    }
    if (WEXITSTATUS(status) == kNotPossible) return UserSave::NotPossible;
    return WEXITSTATUS(status) == 0 ? UserSave::Saved : UserSave::Failed;
}

TEST(FailedSave, ReadOnlyTrayFileKeepsItsBytesAndMode) {
    ScopedWorkDir dir;
    // The ordinary user may make files here, as in a Save folder of its own.
    fs::permissions(".", fs::perms::all);
    fs::create_directory(kSaveDirectory);
    // Set apart from creating the folder, because the process's umask may take away write
    // permission from a new directory.
    fs::permissions(kSaveDirectory, fs::perms::all);
    const std::string name = TrayFileName(2);
    const Bytes old = TrayFileBytes(DamageBase());
    WriteFile(name, old);
    // Renaming over a file needs write permission for the directory, not for the file, so a save
    // by temporary file and rename would succeed here. The expected refusal thus depends on the
    // save respecting the tray file's own mode.
    fs::permissions(name, fs::perms(0444));
    // The trays are made here, where the screen may be drawn on, not in the child.
    PlantTray trays[kTrayCount];

    const UserSave save = SaveAsOrdinaryUser(trays);
    // Judged before save.err is read, since the child may have given up before it could open that
    // file.
    if (save == UserSave::NotPossible)
        GTEST_SKIP() << "no ordinary user can write into the scratch folder here";
    EXPECT_EQ(save, UserSave::Failed) << "a skipped tray fails the save";
    // The child shares the working directory, so its messages lie beside the Save folder and do
    // not count among the names in it.
    const Bytes said = FileBytes("save.err");
    EXPECT_EQ(std::string(said.begin(), said.end()),
              "Tray 2 could not be saved to Save/Tray2.plt: Permission denied\n");
    EXPECT_EQ(FileBytes(name), old);
    // Unchanged bytes alone would not show a file made writable or replaced by an equal one with
    // another mode.
    EXPECT_EQ(fs::status(name).permissions(), fs::perms(0444));
    for (int t = 0; t < kTrayCount; t++) {
        if (t == 2) continue;
        EXPECT_EQ(FileBytes(TrayFileName(t)), TrayFileBytes(trays[t].plants)) << t;
    }
    // Nine trays written by the child and the read-only one make ten, which leaves no room for a
    // .tmp or .damaged file.
    EXPECT_EQ(Names(kSaveDirectory).size(), 10u) << "no temporary or damaged file";
}
