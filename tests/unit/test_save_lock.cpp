// The Save folder's lock: one holder at a time, nothing created, released however the
// holder ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "files/save_lock.h"
#include "tray_file_fixtures.h"

namespace fs = std::filesystem;

namespace {

TEST(SaveLock, OneHolderAtATimeAndNothingCreated) {
    ScopedWorkDir dir;
    int none = -1;
    // No folder exists yet, so the take is refused; after both refusals the -1 must still stand in
    // the descriptor.
    EXPECT_EQ(TakeSaveLock(kSaveDirectory, &none), SaveLock::NoFolder);
    WriteFile(kSaveDirectory, {'f'});
    EXPECT_EQ(TakeSaveLock(kSaveDirectory, &none), SaveLock::NoFolder)
        << "a plain file is no folder";
    EXPECT_EQ(none, -1);
    // The plain file has to go first, since a folder cannot be made under a name already taken.
    fs::remove(kSaveDirectory);

    fs::create_directory(kSaveDirectory);
    int first = -1;
    int second = -1;
    ASSERT_EQ(TakeSaveLock(kSaveDirectory, &first), SaveLock::Held);
    // The refusal holds even within one process, while the first descriptor stays open.
    EXPECT_EQ(TakeSaveLock(kSaveDirectory, &second), SaveLock::InUse);
    EXPECT_EQ(second, -1);
    EXPECT_TRUE(fs::is_empty(kSaveDirectory)) << "the lock is on the folder itself";
    close(first);
    ASSERT_EQ(TakeSaveLock(kSaveDirectory, &second), SaveLock::Held) << "closing lets go";
    close(second);
}

// A child takes the program's lock and is killed; the kernel frees the lock at once.
TEST(SaveLock, TheProgramsLockIsFreedWhenItsHolderIsKilled) {
    ScopedWorkDir dir;
    fs::create_directory(kSaveDirectory);
    // The parent's read blocks until the child has tried for the lock; without that wait, the
    // parent could take the lock first.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        const char held = LockSaveFolder() && HoldsSaveFolder() ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        // Keeps the child alive, still holding the lock, until the signal comes.
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    int fd = -1;
    EXPECT_EQ(TakeSaveLock(kSaveDirectory, &fd), SaveLock::InUse);
    kill(child, SIGKILL);
    // kill only sends the signal; waiting until the child has ended means its descriptors are
    // closed before the lock is tried again.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(TakeSaveLock(kSaveDirectory, &fd), SaveLock::Held);
    close(fd);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
