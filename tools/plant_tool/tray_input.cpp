// Reading one tray file for the tool, with the reason when it cannot be read at all.
#include "tray_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "tray_file.h"

TrayInput ReadTrayInput(const std::string& path) {
    TrayInput input;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        input.missing = errno == ENOENT;
        input.reason = std::strerror(errno);
        return input;
    }
    // A folder or a device would read as an empty or endless file.
    if (!S_ISREG(status.st_mode)) {
        input.reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a plain file";
        return input;
    }
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, &bytes)) {
        input.reason = errno ? std::strerror(errno) : "it cannot be opened";
        return input;
    }
    input.opened = true;
    input.size = bytes.size();
    input.check = ReadTrayFile(bytes.data(), bytes.size(), &input.plants);
    return input;
}

std::string DamageText(const TrayFileCheck& check) {
    return "damaged at byte " + std::to_string(check.offset) + ": " + check.problem;
}
