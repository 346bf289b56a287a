// What is at a path, and moving a file aside so that no byte of it is lost on the way.
#pragma once

#include <string>

// True when path names anything at all: a file, a directory, even a dangling link.
bool PathExists(const std::string& path);

bool IsDirectory(const std::string& path);

// A regular file, or a link that leads to one.
bool IsRegularFile(const std::string& path);

// Renames path to the first unused one of path + suffix, path + suffix + ".1", ... and
// reports the name chosen in *aside; an earlier file of that family is never replaced.
bool MoveAside(const std::string& path, const std::string& suffix, std::string* aside);
