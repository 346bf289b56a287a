// Reading a file's first bytes: the whole of a short file, never more than asked, and nothing
// but a regular file, without waiting on a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_read.h"
#include "tray_file_fixtures.h"

TEST(FileRead, HeadsOfEveryKindOfPath) {
    ScopedWorkDir dir;
    WriteFile("short", {'a', 'b', 'c'});
    WriteFile("long", Bytes(300, 'x'));
    WriteFile("empty", {});
    mkdir("folder", 0700);
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    ASSERT_EQ(symlink("short", "link"), 0);
    ASSERT_EQ(symlink("nowhere", "dangling"), 0);
    const struct {
        const char* path;
        size_t most;
        FileRead read;
        Bytes bytes;
    } cases[] = {
        {"short", 100, FileRead::Ok, {'a', 'b', 'c'}},
        {"short", 2, FileRead::Ok, {'a', 'b'}},
        {"long", 100, FileRead::Ok, Bytes(100, 'x')},
        {"long", SIZE_MAX, FileRead::Ok, Bytes(300, 'x')},
        {"empty", 100, FileRead::Ok, {}},
        {"link", 100, FileRead::Ok, {'a', 'b', 'c'}},
        {"missing", 100, FileRead::Missing, {}},
        {"dangling", 100, FileRead::Missing, {}},
        // Opening a FIFO for reading would wait for a writer: it is never opened.
        {"fifo", 100, FileRead::NotRegular, {}},
        {"folder", 100, FileRead::NotRegular, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + std::string(" up to ") + std::to_string(c.most));
        Bytes bytes = {'o', 'l', 'd'};
        int error = 0;
        EXPECT_EQ(ReadFileHead(c.path, &bytes, &error, c.most), c.read);
        if (c.read == FileRead::Ok) {
            EXPECT_EQ(bytes, c.bytes);
        } else {
            EXPECT_EQ(error, c.read == FileRead::Missing ? ENOENT : 0);
        }
    }
}

TEST(FileRead, AFileThatCannotBeOpenedSaysWhy) {
    ScopedWorkDir dir;
    WriteFile("locked", {'s', 'e', 'c', 'r', 'e', 't'});
    chmod("locked", 0);
    // Root reads any file: then there is no refusal to see.
    if (access("locked", R_OK) == 0) GTEST_SKIP() << "every file is readable here";
    Bytes bytes;
    int error = 0;
    EXPECT_EQ(ReadFileHead("locked", &bytes, &error), FileRead::Failed);
    EXPECT_EQ(error, EACCES);
}

TEST(FileRead, IdentityGivesTheLengthOfARegularFileOnly) {
    ScopedWorkDir dir;
    WriteFile("five", {1, 2, 3, 4, 5});
    mkdir("folder", 0700);
    EXPECT_EQ(IdentityOf("five").size, 5);
    EXPECT_EQ(IdentityOf("folder").size, -1);
    EXPECT_EQ(IdentityOf("missing").size, -1);
    const FileIdentity before = IdentityOf("five");
    WriteFile("five", {1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(IdentityOf("five") == before);
}
