// What is at a path, and moving a file aside so that no byte of it is lost on the way.
#pragma once

#include <string>

// True when path names anything at all: a file, a directory, even a dangling link.
bool PathExists(const std::string& path);

bool IsDirectory(const std::string& path);

// A regular file, or a link that leads to one.
bool IsRegularFile(const std::string& path);

// Where path leads: path itself when it is no symbolic link, otherwise the end of the chain
// of links from it, each relative link read from its own folder. The end may name nothing yet
// (a link to a file still to be made). False, with errno set, for a link that cannot be read
// or a chain of more than kMaxLinkHops links.
constexpr int kMaxLinkHops = 40;
bool FollowLinks(const std::string& path, std::string* destination);

// Renames path to the first unused one of path + suffix, path + suffix + ".1", ... and
// reports the name chosen in *aside; an earlier file of that family is never replaced.
bool MoveAside(const std::string& path, const std::string& suffix, std::string* aside);
