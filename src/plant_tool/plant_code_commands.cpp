// plant-tool code and put: a cell's plant printed as its code, a code written into a cell.
#include "plant_tool/plant_code_commands.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codes/plant_code.h"
#include "files/atomic_file.h"
#include "files/file_replace.h"
#include "files/save_lock.h"
#include "plant_tool/album_list.h"
#include "plant_tool/shown_trays.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tool_texts.h"
#include "plant_tool/tray_input.h"
#include "trays/tray_file.h"
#include "trays/tray_size.h"

namespace {

// The code as the words give it, or standard input for "-", up to the most text a code may
// take; false after saying on standard error why there is none.
bool CodeText(const std::vector<std::string>& words, std::string* text) {
    if (words.size() != 1 || words[0] != "-") {
        for (const std::string& w : words) *text += w + " ";
        return true;
    }
    std::vector<char> piece(1 << 16);
    size_t n = 0;
    while ((n = std::fread(piece.data(), 1, piece.size(), stdin)) > 0) {
        if (static_cast<long long>(text->size() + n) > kPlantCodeTextMost) {
            SayOnStderr("put",
                        "standard input holds more than %lld bytes, more than any plant code takes",
                        kPlantCodeTextMost);
            return false;
        }
        text->append(piece.data(), n);
    }
    if (!std::ferror(stdin)) return true;
    SayOnStderr("put", "cannot read standard input: %s", std::strerror(errno));
    return false;
}

}  // namespace

int PrintPlantCode(const Plant& plant) {
    std::printf("%s\n", PlantCode(plant).c_str());
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int RunCode(const CodeRequest& request) {
    if (request.hasAlbum || request.hasGone) return RunHistoryCode(request);
    TrayInput input;
    if (!ReadShownWholeTray("code", request.file, &input)) return 1;
    return PrintPlantCode(input.plants[request.row * kColumns + request.column]);
}

int RunPut(const PutRequest& request) {
    std::string text;
    if (!CodeText(request.code, &text)) return 1;
    const CodeReading reading = ReadPlantCode(text);
    if (!reading.ok) {
        std::string message = reading.message;
        message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
        return SayOnStderr("put", "%s", message.c_str());
    }
    // A link stays a link: the file it leads to is replaced, beside itself.
    std::string target;
    if (!FollowLinks(request.file, &target)) {
        return SayOnStderr("put", "cannot read %s: %s", request.file.c_str(), std::strerror(errno));
    }
    // Both held until the tool ends, so that no program starts on the folder half-way and
    // reads the old tray, to write it back over the new one when it quits: the folder named,
    // and the one a link leads into.
    const std::string folder = DirectoryOf(request.file);
    int lock = -1;
    int linkedLock = -1;
    if (TakeSaveLock(folder.c_str(), &lock) == SaveLock::InUse) {
        return SayOnStderr("put", "%s", kSaveInUse);
    }
    if (TakeLinkedFolderLock(folder, target, &linkedLock) == LinkedFolderLock::InUse) {
        return SayOnStderr("put", kLinkedFolderInUse, DirectoryOf(target).c_str(),
                           request.file.c_str(), target.c_str());
    }
    // Under both locks nobody else is writing there: what an earlier put or program stopped
    // half-way left beside either name goes.
    for (const std::string& path : {request.file, target}) {
        const std::string stem = path.substr(path.rfind('/') + 1);
        RemoveLeftTemporaries(
            DirectoryOf(path), [&](const std::string& found) { return found == stem; }, true);
    }
    const FileIdentity before = IdentityOf(target);
    TrayInput input = ReadTrayInput(request.file);
    if (!HoldsWholeTray("put", request.file, input)) return 1;
    if (access(target.c_str(), W_OK) != 0) {
        return SayOnStderr("put", "cannot write %s: %s", request.file.c_str(),
                           std::strerror(errno));
    }
    const size_t after = input.size - static_cast<size_t>(input.check.length);
    if (after > 0) {
        return SayOnStderr("put",
                           "cannot write %s: it holds %zu byte%s after its tray, which the new "
                           "file would lose",
                           request.file.c_str(), after, after == 1 ? "" : "s");
    }
    const int cell = request.row * kColumns + request.column;
    const int64_t size = TrayFileSizeWith(input.plants, cell, reading.plant);
    if (!TrayFileFits(size)) {
        return SayOnStderr("put", "cannot write %s: %s", request.file.c_str(),
                           TrayTooLargeText(size).c_str());
    }
    input.plants[static_cast<size_t>(cell)] = reading.plant;
    const std::vector<unsigned char> bytes = TrayFileBytes(input.plants);
    AtomicWrite how;
    // Whatever changed the file since it was read would be lost.
    how.beforeRename = [&](std::string* error) {
        if (IdentityOf(target) == before) return true;
        *error = "it changed while the new tray was written";
        return false;
    };
    std::string error;
    if (WriteFileAtomically(target, WritingBytes(bytes.data(), bytes.size()), &error, how))
        return 0;
    return SayOnStderr("put", "cannot write %s: %s", request.file.c_str(), error.c_str());
}
