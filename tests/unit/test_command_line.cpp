// The command line: what each set of words asks for, where the user folder is, and making it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/machine/command_line.h"

namespace fs = std::filesystem;

namespace {

// Builds the argument list main would get: a program name, the words, then a null pointer. The
// words are taken by value, so their characters are writable and stay in place until the parser
// returns. No WindowChoice is passed here.
Request Parse(std::vector<std::string> words, std::string* error) {
    std::vector<char*> argv;
    static char name[] = "plant-breeder";
    argv.push_back(name);
    // By reference, since argv keeps pointers into these strings; a copy made for each turn of the
    // loop would be gone before the call.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // The count leaves out the closing null: for "--help" alone argv holds three pointers and the
    // parser is told 2.
    return ParseCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), error);
}

// A scratch directory, left again (with the old working directory back) at the end.
struct ScratchDir {
    fs::path path;
    // Set before the constructor's body runs, so it holds the directory the test started in.
    fs::path before = fs::current_path();
    ScratchDir() {
        // An array and not a pointer to a literal, because mkdtemp writes the name it chose over
        // the X's.
        char pattern[] = "/tmp/command-line-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~ScratchDir() {
        // Go back before deleting: a process left in a removed directory has no current path, and
        // the next ScratchDir asks for one.
        fs::current_path(before);
        fs::remove_all(path);
    }
};

}  // namespace

TEST(CommandLine, WordsAndWhatTheyAskFor) {
    struct Case {
        std::vector<std::string> words;
        Request expected;
        // Part of the expected message; empty means the error must stay empty.
        std::string errorHas;
    };
    // Near misses must be refused whole: one letter too many, one dash too few, an empty word.
    // With two words the message has to quote the second, the one that does not fit.
    const Case cases[] = {
        {{}, Request::Run, ""},
        {{"--user-folder"}, Request::RunInUserFolder, ""},
        {{"--help"}, Request::Help, ""},
        {{"-h"}, Request::Help, ""},
        {{"--version"}, Request::Version, ""},
        {{"--user-folders"}, Request::BadUsage, "'--user-folders'"},
        {{"-user-folder"}, Request::BadUsage, "'-user-folder'"},
        {{"Save"}, Request::BadUsage, "'Save'"},
        {{""}, Request::BadUsage, "unknown option"},
        {{"--user-folder", "--help"}, Request::BadUsage, "'--help'"},
        {{"--version", "x"}, Request::BadUsage, "'x'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string shown = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(Parse(c.words, &error), c.expected) << shown;
        // Empty needs a check of its own, since searching any message for an empty string
        // succeeds.
        if (c.errorHas.empty())
            EXPECT_EQ(error, "") << shown;
        else
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << shown << ": " << error;
    }
}

TEST(CommandLine, TheWindowsOptions) {
    struct Case {
        std::vector<std::string> words;
        Request expected;
        // 0 stands for no scale asked for; the scales accepted run from 1 to 8.
        int scale;
        bool fullscreen;
        std::string errorHas;
    };
    // Both ends of the range are tried with their neighbours 0 and 9, then trailing letters, a
    // sign and a number too large for 32 bits. A missing value is reported as an empty one. The
    // order of words matters to the message: "--help" after another option is told it goes alone,
    // while "--help" first gets the word after it quoted.
    const Case cases[] = {
        {{}, Request::Run, 0, false, ""},
        {{"--scale", "2"}, Request::Run, 2, false, ""},
        {{"--scale", "8"}, Request::Run, 8, false, ""},
        {{"--fullscreen"}, Request::Run, 0, true, ""},
        {{"--user-folder", "--scale", "3"}, Request::RunInUserFolder, 3, false, ""},
        {{"--fullscreen", "--user-folder"}, Request::RunInUserFolder, 0, true, ""},
        {{"--scale"}, Request::BadUsage, 0, false, "from 1 to 8, not ''"},
        {{"--scale", "0"}, Request::BadUsage, 0, false, "not '0'"},
        {{"--scale", "9"}, Request::BadUsage, 0, false, "not '9'"},
        {{"--scale", "2x"}, Request::BadUsage, 0, false, "not '2x'"},
        {{"--scale", "-1"}, Request::BadUsage, 0, false, "not '-1'"},
        {{"--scale", "99999999999"}, Request::BadUsage, 0, false, "not '99999999999'"},
        {{"--scale", "2", "--scale", "3"}, Request::BadUsage, 0, false, "twice"},
        {{"--fullscreen", "--fullscreen"}, Request::BadUsage, 0, false, "twice"},
        {{"--user-folder", "--user-folder"}, Request::BadUsage, 0, false, "twice"},
        {{"--scale", "2", "--fullscreen"}, Request::BadUsage, 0, false, "do not go together"},
        {{"--fullscreen", "--help"}, Request::BadUsage, 0, false, "'--help' goes alone"},
        {{"--help", "--fullscreen"}, Request::BadUsage, 0, false, "'--fullscreen'"},
        {{"--window"}, Request::BadUsage, 0, false, "unknown option '--window'"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        static char name[] = "plant-breeder";
        argv.push_back(name);
        std::vector<std::string> words = c.words;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::string error;
        // A new one for each case, so a scale or fullscreen set by one row cannot pass for the
        // next row's.
        WindowChoice window;
        // The last word, as many rows share their first.
        const std::string shown = c.words.empty() ? "(none)" : c.words.back();
        EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), &error, &window),
                  c.expected)
            << shown;
        // The window is compared only for accepted words; a refused row's scale and fullscreen are
        // fillers.
        if (c.errorHas.empty()) {
            EXPECT_EQ(error, "") << shown;
            EXPECT_EQ(window.scale, c.scale) << shown;
            EXPECT_EQ(window.fullscreen, c.fullscreen) << shown;
        } else {
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << shown << ": " << error;
        }
    }
}

TEST(CommandLine, UserFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        // Empty when neither variable gives an absolute path.
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "/home/ann", "/home/ann/.local/share/plant-breeder"},
        {"", "/home/ann", "/home/ann/.local/share/plant-breeder"},
        {"/data/ann", "/home/ann", "/data/ann/plant-breeder"},
        {"/data/ann", nullptr, "/data/ann/plant-breeder"},
        // Relative paths are not to be used, by the XDG rules.
        {"data", "/home/ann", "/home/ann/.local/share/plant-breeder"},
        {"data", "home", ""},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserFolder(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST(CommandLine, EnteringMakesTheFolderAndItsSaveOnFirstUse) {
    ScratchDir scratch;
    // None of these directories exists yet, so the parents have to be made too.
    const fs::path folder = scratch.path / "home/.local/share/plant-breeder";
    std::string error;
    ASSERT_TRUE(EnterFolder(folder.string(), &error)) << error;
    EXPECT_TRUE(fs::is_directory(folder / "Save"));
    EXPECT_EQ(fs::current_path(), folder);

    // A second time everything is there already: the trays in it are left alone.
    std::ofstream(folder / "Save/Tray0.plt") << "tray";
    // Step out first; otherwise the check of the current path below would hold even if the second
    // call did nothing.
    fs::current_path(scratch.path);
    ASSERT_TRUE(EnterFolder(folder.string(), &error)) << error;
    EXPECT_EQ(fs::current_path(), folder);
    // The 4 bytes of "tray", flushed when the temporary stream closed at the end of its statement.
    EXPECT_EQ(fs::file_size(folder / "Save/Tray0.plt"), 4u);
}

TEST(CommandLine, EnteringFailsWithTheReasonWhenTheFolderCannotBeMade) {
    ScratchDir scratch;
    // A plain file where a parent directory is needed makes creation fail whatever the user's
    // permissions.
    std::ofstream(scratch.path / "file") << "in the way";
    std::string error;
    EXPECT_FALSE(EnterFolder((scratch.path / "file/plant-breeder").string(), &error));
    EXPECT_NE(error.find("file/plant-breeder"), std::string::npos) << error;
    // A failed call must leave the process where it was.
    EXPECT_EQ(fs::current_path(), scratch.before);
}
