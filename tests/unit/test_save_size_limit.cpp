// A save under a file-size limit: with the program's SIGXFSZ ignored, a write past the limit
// fails with EFBIG half-way through a tray, and the save reports it, keeps the old files and
// leaves no temporary file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "shell/startup.h"
#include "tray_file_fixtures.h"
#include "trays/tray_file.h"

namespace fs = std::filesystem;

TEST(SaveUnderSizeLimit, AWritePastTheLimitFailsTheSaveAndKeepsTheOldFiles) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    PlantTray first[kTrayCount];
    ASSERT_TRUE(SaveTrays(first));
    std::vector<Bytes> old;
    for (int t = 0; t < kTrayCount; t++) old.push_back(FileBytes(TrayFileName(t)));

    // Every tray file is about 150 KB: the limit falls inside the second block written.
    constexpr rlim_t kLimit = 100 * 1024;
    PlantTray second[kTrayCount];
    const pid_t child = fork();
    if (child == 0) {
        IgnoreFileSizeSignal();
        const rlimit limit = {kLimit, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        _exit(SaveTrays(second) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report its failure";

    for (int t = 0; t < kTrayCount; t++) {
        ASSERT_GT(old[t].size(), kLimit) << t;
        EXPECT_EQ(FileBytes(TrayFileName(t)), old[t]) << "tray " << t << " lost its old file";
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(kSaveDirectory))
        EXPECT_EQ(entry.path().extension(), ".plt") << entry.path() << " was left behind";
}
