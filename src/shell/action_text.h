// printf-style formatting into a std::string, for the message line and the last action.
#pragma once

#include <cstdio>
#include <string>

template <typename... Args>
std::string ActionText(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}
