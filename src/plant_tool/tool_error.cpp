// What the subcommands say on standard error, each on a line of its own after the tool's name.
#include "plant_tool/tool_error.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "plant_tool/tool_texts.h"

int SayOnStderr(const char* subcommand, const char* format, ...) {
    va_list rest, again;
    va_start(rest, format);
    va_copy(again, rest);
    const int length = std::vsnprintf(nullptr, 0, format, rest);
    va_end(rest);
    std::string said(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(said.data(), said.size() + 1, format, again);
    va_end(again);
    // One write: standard error is unbuffered, and the line stays whole beside a progress bar.
    std::fprintf(stderr, "%s %s: %s\n", kToolName, subcommand, said.c_str());
    return 1;
}
