// The benches' command lines: "--name=N" options read one word at a time.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

// True when arg is "--name=..." (name given with its dashes), its value read into *value.
inline bool ReadOption(const char* arg, const char* name, int* value) {
    const size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
    *value = std::atoi(arg + n + 1);
    return true;
}

inline bool ReadOption(const char* arg, const char* name, std::string* value) {
    const size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
    *value = arg + n + 1;
    return true;
}
