// The command line: --help, --version, --user-folder, --scale and --fullscreen, handled
// before the library starts.
#include "shell/machine/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "build_info.h"
#include "files/save_lock.h"
#include "shell/texts.h"

namespace fs = std::filesystem;

namespace {

// Turns the program's arguments into a request and carries it out before the rest of the program
// runs. ParseCommandLine only judges the words and fills its outputs; StartFromCommandLine acts on
// the result, by exiting with 0 for help or version and 2 for bad usage, or by going on to a run.
// For the user folder it works out the path, creates and enters it, and only then looks for the
// title picture, because that name is relative to the working directory.
constexpr char kProgramName[] = "plant-breeder";

// The program's name, the options and the folders are spelled out in this text, so a change to the
// parser or to kProgramName has to be made here as well.
constexpr char kHelp[] =
    "usage: plant-breeder [--user-folder] [--scale N | --fullscreen]\n"
    "Breeds plants grown from genomes: ten trays of 70, bred from two parents, copied and\n"
    "pasted, refilled at random, and looked at enlarged and zoomed.\n"
    "\n"
    "Without an option the program works in the current directory: its trays are\n"
    "Save/Tray0.plt to Save/Tray9.plt there, kept only when Save/ exists, and its title\n"
    "picture is Title.tga there, when there is one.\n"
    "\n"
    "  --user-folder  work in $XDG_DATA_HOME/plant-breeder (~/.local/share/plant-breeder\n"
    "                 when XDG_DATA_HOME is not set), made with its Save/ on first use; the\n"
    "                 title picture is that folder's Title.tga, else the installed one\n"
    "  --scale N      show the 800x600 picture N times as large, each pixel a square of\n"
    "                 N x N (without it: the largest that fits the desktop beside a panel)\n"
    "  --fullscreen   take the whole screen instead of a window; F11 switches between the\n"
    "                 two during a run\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Keys and mouse: see 'man 6 plant-breeder'. Escape saves the ten trays and quits.\n";

// The factor a word names, 1 to kMaxScale in plain digits; 0 for anything else.
int ScaleFactor(const char* word) {
    int factor = 0;
    for (const char* c = word; *c; c++) {
        // Testing factor before it grows keeps a long row of digits from overflowing: it stops at
        // the first digit after the limit is passed.
        if (*c < '0' || *c > '9' || factor > kMaxScale) return 0;
        factor = factor * 10 + (*c - '0');
    }
    // The last digit may have carried factor past the limit with no further turn of the loop to
    // notice. An empty word and "0" both end as 0, which the caller refuses.
    return factor <= kMaxScale ? factor : 0;
}

// Takes null, which getenv gives for an unset variable; an empty value is not absolute either.
bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

// error must not be null, while window may be. The choice is built in a local and copied out only
// for a run, so help, version and bad usage leave *window as it was.
Request ParseCommandLine(int argc, char** argv, std::string* error, WindowChoice* window) {
    WindowChoice choice;
    bool userFolder = false;
    bool scaled = false;
    for (int i = 1; i < argc; i++) {
        const std::string word = argv[i];
        const bool alone = word == "--help" || word == "-h" || word == "--version";
        // With "--help --scale 2" the message names "--scale" as the word too many; with
        // "--user-folder --help" it says that "--help" goes alone.
        if (alone && argc > 2) {
            *error = i == 1 ? "'" + word + "' takes nothing after it, not '" + argv[2] + "'"
                            : "'" + word + "' goes alone, with nothing before it";
            return Request::BadUsage;
        }
        if (alone) return word == "--version" ? Request::Version : Request::Help;
        // Each option notes its earlier state here before setting its flag, so the check for a
        // repeat can be shared below.
        bool again = false;
        if (word == "--user-folder") {
            again = userFolder;
            userFolder = true;
        } else if (word == "--fullscreen") {
            again = choice.fullscreen;
            choice.fullscreen = true;
        } else if (word == "--scale") {
            again = scaled;
            scaled = true;
            // The next word is consumed whatever it is: "--scale --fullscreen" reads
            // "--fullscreen" as the factor and refuses it. A missing factor becomes an empty word,
            // refused the same way.
            const char* factor = i + 1 < argc ? argv[++i] : "";
            choice.scale = ScaleFactor(factor);
            if (choice.scale == 0) {
                *error = "--scale takes a whole factor from 1 to " + std::to_string(kMaxScale) +
                         ", not '" + factor + "'";
                return Request::BadUsage;
            }
        } else {
            *error = "unknown option '" + word + "'";
            return Request::BadUsage;
        }
        if (again) {
            *error = "'" + word + "' is given twice";
            return Request::BadUsage;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (scaled && choice.fullscreen) {
        *error = "'--scale' and '--fullscreen' do not go together";
        return Request::BadUsage;
    }
    if (window) *window = choice;
    return userFolder ? Request::RunInUserFolder : Request::Run;
}

// With xdgDataHome "/data" the result is "/data/plant-breeder"; with "data" it is passed over and
// home is tried.
std::string UserFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/" + kProgramName;
    if (IsAbsolute(home)) return std::string(home) + "/.local/share/" + kProgramName;
    return "";
}

bool EnterFolder(const std::string& folder, std::string* error) {
    std::error_code failure;
    // Missing parents are made too, and a folder already there is no error, so later runs pass
    // through here as well.
    fs::create_directories(fs::path(folder) / kSaveDirectory, failure);
    // This changes the working directory of the whole process, so relative paths used afterwards
    // start in folder.
    if (!failure) fs::current_path(folder, failure);
    if (failure) {
        *error = folder + ": " + failure.message();
        return false;
    }
    return true;
}

std::string InstalledTitle() {
    std::error_code failure;
    // On Linux this link names the running program's file, so the data folder is found relative to
    // the program wherever it is installed.
    const fs::path self = fs::read_symlink("/proc/self/exe", failure);
    if (!failure) {
        const fs::path beside = self.parent_path() / kDataFolderFromPrograms / kTitleFile;
        if (fs::exists(beside, failure)) return beside.lexically_normal().string();
    }
    // The fallback is returned without a look at whether the picture is there.
    return (fs::path(kInstalledDataFolder) / kTitleFile).string();
}

std::string StartFromCommandLine(int argc, char** argv, WindowChoice* window) {
    std::string error;
    switch (ParseCommandLine(argc, argv, &error, window)) {
        case Request::Run: return kTitleFile;
        case Request::Help: std::fputs(kHelp, stdout); std::exit(0);
        case Request::Version: std::printf("%s %s\n", kProgramName, kVersion); std::exit(0);
        case Request::BadUsage:
            std::fprintf(stderr, "%s: %s (see %s --help)\n", kProgramName, error.c_str(),
                         kProgramName);
            std::exit(2);
        case Request::RunInUserFolder: break;
    }
    // Only a run in the user folder gets this far; the other requests have returned or exited.
    const std::string folder = UserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        std::fprintf(
            stderr,
            "%s: no folder of its own: neither XDG_DATA_HOME nor HOME is an absolute path\n",
            kProgramName);
        std::exit(1);
    }
    if (!EnterFolder(folder, &error)) {
        std::fprintf(stderr, "%s: cannot work in %s\n", kProgramName, error.c_str());
        std::exit(1);
    }
    // The user's own picture comes before the installed one.
    if (access(kTitleFile, F_OK) == 0) return kTitleFile;
    return InstalledTitle();
}
