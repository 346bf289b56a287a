// plant-tool: pictures and facts from plant-breeder's tray files, without any display.
#include <allegro.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "build_info.h"
#include "plant_tool/album_list.h"
#include "plant_tool/command_lines.h"
#include "plant_tool/history_list.h"
#include "plant_tool/history_texts.h"
#include "plant_tool/info.h"
#include "plant_tool/plant_code_commands.h"
#include "plant_tool/render.h"
#include "plant_tool/sheet.h"
#include "plant_tool/tool_texts.h"

namespace {

// Memory bitmaps only: the library runs without a system driver, in 32-bit colour.
bool StartLibrary() {
    // Passing atexit lets the library register its own shutdown, so no subcommand has to call it.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "%s: the graphics library did not start\n", kToolName);
        return false;
    }
    // create_bitmap uses the depth in force when it is called, so this has to come before any
    // subcommand makes a picture.
    set_color_depth(kToolColourDepth);
    return true;
}

// Returns 2, which sets a wrongly worded command apart from the 1 of a run that failed.
int BadUsage(const char* command, const std::string& error) {
    std::fprintf(stderr, "%s %s: %s", kToolName, command, error.c_str());
    // kSeeHelp is itself a format string and has to keep a place for the command's name.
    std::fprintf(stderr, kSeeHelp, command);
    std::fprintf(stderr, "\n");
    return 2;
}

// Parses the words with parse and runs the request with run, or prints the help.
template <typename Request, typename ParseFunction, typename RunFunction>
int Subcommand(const char* command, const char* help, const std::vector<std::string>& words,
               ParseFunction parse, RunFunction run) {
    // Request appears in no parameter, so it cannot be deduced and each call names it; the two
    // function types follow from the arguments.
    Request request;
    std::string error;
    switch (parse(words, &request, &error)) {
        case Parse::Help: std::fputs(help, stdout); return 0;
        case Parse::BadUsage: return BadUsage(command, error);
        case Parse::Run: break;
    }
    // Started only for a request that will run, so help and usage errors come out even where the
    // library cannot start.
    if (!StartLibrary()) return 1;
    return run(request);
}

}  // namespace

int main(int argc, char** argv) {
    // A write past a file-size limit then fails with EFBIG, and the picture is not written
    // like any other failed write, instead of the tool dying half-way with its temporary left.
    std::signal(SIGXFSZ, SIG_IGN);
    // argv[1] is read below, so a call without any word has to end here.
    if (argc < 2) {
        std::fprintf(stderr,
                     "%s: no command given (render, sheet, info, history, album, gone, pedigree, "
                     "code or put; "
                     "see %s --help)\n",
                     kToolName, kToolName);
        return 2;
    }
    const std::string command = argv[1];
    // The words after the subcommand's name: "plant-tool history saves" leaves one, "plant-tool
    // history" an empty list, which is left to the parser to judge.
    const std::vector<std::string> words(argv + 2, argv + argc);
    // Only the first word is looked at here; --help after a subcommand goes to that subcommand's
    // parser.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kToolHelp, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("%s %s\n", kToolName, kVersion);
        return 0;
    }
    // Names are compared whole, with no abbreviations. A new subcommand needs its branch here and
    // its name in both lists of commands, the one above and the one at the end.
    if (command == "render")
        return Subcommand<RenderRequest>("render", kRenderHelp, words, ParseRender, RunRender);
    if (command == "sheet")
        return Subcommand<SheetRequest>("sheet", kSheetHelp, words, ParseSheet, RunSheet);
    if (command == "info")
        return Subcommand<InfoRequest>("info", kInfoHelp, words, ParseInfo, RunInfo);
    if (command == "history")
        return Subcommand<HistoryRequest>("history", kHistoryHelp, words, ParseHistory, RunHistory);
    if (command == "album")
        return Subcommand<AlbumRequest>("album", kAlbumHelp, words, ParseAlbum, RunAlbum);
    if (command == "gone")
        return Subcommand<GoneRequest>("gone", kGoneHelp, words, ParseGone, RunGone);
    if (command == "pedigree")
        return Subcommand<PedigreeRequest>("pedigree", kPedigreeHelp, words, ParsePedigree,
                                           RunPedigree);
    if (command == "code")
        return Subcommand<CodeRequest>("code", kCodeHelp, words, ParseCode, RunCode);
    if (command == "put") return Subcommand<PutRequest>("put", kPutHelp, words, ParsePut, RunPut);
    std::fprintf(stderr,
                 "%s: unknown command '%s' (render, sheet, info, history, album, gone, pedigree, "
                 "code or put; "
                 "see %s --help)\n",
                 kToolName, command.c_str(), kToolName);
    return 2;
}
// Allegro asks for this macro right after main; on platforms where the library wraps main, it
// supplies the real entry point.
END_OF_MAIN()
