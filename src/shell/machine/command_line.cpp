// The command line: --help, --version and --user-folder, handled before the library starts.
#include "shell/machine/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "build_info.h"
#include "files/save_lock.h"
#include "shell/texts.h"

namespace fs = std::filesystem;

namespace {

constexpr char kProgramName[] = "plant-breeder";

constexpr char kHelp[] =
    "usage: plant-breeder [--user-folder]\n"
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
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Keys and mouse: see 'man 6 plant-breeder'. Escape saves the ten trays and quits.\n";

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

Request ParseCommandLine(int argc, char** argv, std::string* error) {
    if (argc < 2) return Request::Run;
    const std::string word = argv[1];
    Request request = Request::BadUsage;
    if (word == "--help" || word == "-h") request = Request::Help;
    if (word == "--version") request = Request::Version;
    if (word == "--user-folder") request = Request::RunInUserFolder;
    if (request == Request::BadUsage) {
        *error = "unknown option '" + word + "'";
        return request;
    }
    if (argc > 2) {
        *error = "'" + word + "' takes nothing after it, not '" + argv[2] + "'";
        return Request::BadUsage;
    }
    return request;
}

std::string UserFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/" + kProgramName;
    if (IsAbsolute(home)) return std::string(home) + "/.local/share/" + kProgramName;
    return "";
}

bool EnterFolder(const std::string& folder, std::string* error) {
    std::error_code failure;
    fs::create_directories(fs::path(folder) / kSaveDirectory, failure);
    if (!failure) fs::current_path(folder, failure);
    if (failure) {
        *error = folder + ": " + failure.message();
        return false;
    }
    return true;
}

std::string InstalledTitle() {
    std::error_code failure;
    const fs::path self = fs::read_symlink("/proc/self/exe", failure);
    if (!failure) {
        const fs::path beside = self.parent_path() / kDataFolderFromPrograms / kTitleFile;
        if (fs::exists(beside, failure)) return beside.lexically_normal().string();
    }
    return (fs::path(kInstalledDataFolder) / kTitleFile).string();
}

std::string StartFromCommandLine(int argc, char** argv) {
    std::string error;
    switch (ParseCommandLine(argc, argv, &error)) {
        case Request::Run: return kTitleFile;
        case Request::Help: std::fputs(kHelp, stdout); std::exit(0);
        case Request::Version: std::printf("%s %s\n", kProgramName, kVersion); std::exit(0);
        case Request::BadUsage:
            std::fprintf(stderr, "%s: %s (see %s --help)\n", kProgramName, error.c_str(),
                         kProgramName);
            std::exit(2);
        case Request::RunInUserFolder: break;
    }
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
    if (access(kTitleFile, F_OK) == 0) return kTitleFile;
    return InstalledTitle();
}
