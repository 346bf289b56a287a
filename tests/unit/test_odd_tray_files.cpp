// Odd things where a tray file should be: a FIFO, a socket, a device, a folder, a file far
// larger than any tray. None is opened at start-up, none blocks, and each is kept aside.
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tray_file_fixtures.h"
#include "trays/plant_tray.h"
#include "trays/tray_file.h"
#include "trays/tray_format.h"

namespace fs = std::filesystem;

namespace {

// A unix socket bound at path, the way a server leaves one in a folder.
bool MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// Size of the sparse file standing for a huge tray file; nothing of it is on the disk.
constexpr off_t kHugeFileBytes = 1LL << 30;

struct OddFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::function<bool(const fs::path& path)> same;
};

std::vector<OddFile> OddFiles() {
    return {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a socket", [](const std::string& p) { ASSERT_TRUE(MakeSocket(p)); },
         [](const fs::path& p) { return fs::is_socket(p); }},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         [](const fs::path& p) { return fs::read_symlink(p) == "/dev/zero"; }},
        {"a folder",
         [](const std::string& p) {
             fs::create_directory(p);
             WriteFile(p + "/inside", {'x'});
         },
         [](const fs::path& p) { return FileBytes(p / "inside") == Bytes{'x'}; }},
        // A sound tray at its start: only its size makes it damaged.
        {"a sound tray in a 1 GiB sparse file",
         [](const std::string& p) {
             WriteFile(p, TrayFileBytes(BareTray()));
             ASSERT_EQ(truncate(p.c_str(), kHugeFileBytes), 0);
         },
         [](const fs::path& p) {
             return fs::is_regular_file(p) &&
                    fs::file_size(p) == static_cast<size_t>(kHugeFileBytes);
         }},
    };
}

TEST(OddTrayFiles, AreNeverOpenedAndAreKeptAside) {
    for (const OddFile& odd : OddFiles()) {
        SCOPED_TRACE(odd.name);
        ScopedWorkDir dir;
        fs::create_directory(kSaveDirectory);
        const std::string name = TrayFileName(3);
        odd.make(name);
        PlantTray trays[kTrayCount];
        const std::vector<Plant> made = trays[3].plants;

        // A FIFO opened for reading would wait for a writer for ever; the alarm ends the test.
        alarm(20);
        LoadTrays(trays);
        const TrayFileRead read = ReadTrayFileAt(name, nullptr);
        alarm(0);
        EXPECT_EQ(trays[3].plants, made) << "the tray keeps the plants it was made with";
        EXPECT_FALSE(read.check.sound);

        alarm(20);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(SaveTrays(trays));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        alarm(0);
        EXPECT_EQ(FileBytes(name), TrayFileBytes(trays[3].plants));
        EXPECT_TRUE(odd.same(name + ".damaged")) << "kept aside as it was";
    }
}

TEST(OddTrayFiles, AFileLargerThanAnyTrayIsDamagedUnread) {
    ScopedWorkDir dir;
    const Bytes tray = TrayFileBytes(BareTray());
    WriteFile("limit.plt", tray);
    ASSERT_EQ(truncate("limit.plt", kMaxTrayFileBytes), 0);
    WriteFile("over.plt", tray);
    ASSERT_EQ(truncate("over.plt", kMaxTrayFileBytes + 1), 0);

    const TrayFileRead atLimit = ReadTrayFileAt("limit.plt", nullptr);
    EXPECT_TRUE(atLimit.opened);
    EXPECT_TRUE(atLimit.check.sound) << "a tray with bytes after it, as any other";
    EXPECT_EQ(atLimit.check.length, static_cast<long>(tray.size()));
    EXPECT_EQ(atLimit.size, kMaxTrayFileBytes);

    const TrayFileRead over = ReadTrayFileAt("over.plt", nullptr);
    EXPECT_TRUE(over.opened);
    EXPECT_FALSE(over.check.sound);
    EXPECT_EQ(over.check.problem,
              "the file is 67108865 bytes long, longer than any tray file can be (67108864 bytes)");
    EXPECT_EQ(over.check.offset, kMaxTrayFileBytes);
}

// Pages of address space the process has now.
long AddressSpaceBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

// The reader takes what the tray it builds needs, not what the file holds: a sound tray
// followed by nearly 64 MiB of bytes is read in a child process that cannot grow by half
// of that.
TEST(OddTrayFiles, ReadingTakesNoMoreMemoryThanTheTray) {
    ScopedWorkDir dir;
    std::vector<Plant> plants = BareTray();
    plants[5].chromosomes[9].children.assign(1000, 9);
    WriteFile("padded.plt", TrayFileBytes(plants));
    // Real bytes, not a hole: a reader that keeps them all would need them in memory.
    {
        std::ofstream out("padded.plt", std::ios::binary | std::ios::app);
        const std::vector<char> block(1 << 20, 'p');
        for (int i = 0; i < 60; i++)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(AddressSpaceBytes() + (30L << 20));
        setrlimit(RLIMIT_AS, &limit);
        std::vector<Plant> read = BareTray();
        const TrayFileRead result = ReadTrayFileAt("padded.plt", &read);
        _exit(result.check.sound && read == plants ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the reader failed or ran out of memory (status " << status << ")";
}

}  // namespace
