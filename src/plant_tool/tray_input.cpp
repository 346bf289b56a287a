// Reading one tray file for the tool, with the reason when it cannot be read at all.
#include "plant_tool/tray_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "plant_tool/tool_error.h"
#include "trays/tray_file.h"

TrayInput ReadTrayInput(const std::string& path) {
    TrayInput input;
    const TrayFileRead read = ReadTrayFileAt(path, &input.plants);
    if (!read.opened) {
        input.missing = read.error == ENOENT;
        // A folder or a device would read as an empty or endless file: neither is opened.
        if (read.error) {
            input.reason = std::strerror(read.error);
        } else {
            input.reason = S_ISDIR(read.type) ? "it is a folder" : "it is not a plain file";
        }
        return input;
    }
    input.opened = true;
    input.size = static_cast<size_t>(read.size);
    input.check = read.check;
    return input;
}

std::string DamageText(const TrayFileCheck& check) {
    return "damaged at byte " + std::to_string(check.offset) + ": " + check.problem;
}

bool HoldsWholeTray(const char* command, const std::string& file, const TrayInput& input,
                    DamageSaid said) {
    if (!input.opened) {
        SayOnStderr(command, "cannot read %s: %s", file.c_str(), input.reason.c_str());
        return false;
    }
    if (input.check.sound) return true;
    const std::string damage = DamageText(input.check);
    if (said == DamageSaid::AsVerdict) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), damage.c_str());
    } else {
        SayOnStderr(command, "%s is %s", file.c_str(), damage.c_str());
    }
    return false;
}
