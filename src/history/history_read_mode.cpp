// The read modes of a history, chosen by the files beside it, and the URIs that open them.
#include "history/history_read_mode.h"

#include <cstdio>

#include "files/file_replace.h"

namespace {

// Bytes a URI's path keeps as they are; every other byte is written as %XX.
bool PlainInUri(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '-' || c == '_' || c == '~';
}

}  // namespace

HistoryReadMode ChooseHistoryReadMode(const std::string& path) {
    const bool log = PathExists(path + "-wal");
    if (log && PathExists(path + "-shm")) return HistoryReadMode::SharedIndex;
    if (log || PathExists(path + "-journal")) return HistoryReadMode::PrivateCopy;
    return HistoryReadMode::Immutable;
}

std::string HistoryReadUri(const std::string& path, HistoryReadMode mode) {
    std::string uri = "file:";
    for (size_t i = 0; i < path.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        // A path starting "//" would read as an authority.
        if (PlainInUri(c) && !(i == 0 && path.compare(0, 2, "//") == 0)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    switch (mode) {
        case HistoryReadMode::Immutable: return uri + "?mode=ro&immutable=1";
        case HistoryReadMode::SharedIndex: return uri + "?mode=ro&readonly_shm=1";
        case HistoryReadMode::PrivateCopy: return uri + "?mode=rw";
    }
    return uri;
}
