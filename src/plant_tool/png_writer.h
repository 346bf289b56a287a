// Writing a memory bitmap as an 8-bit RGB PNG file.
#pragma once

#include <string>

struct BITMAP;

// Encodes picture into the open file fd; false with *error set when that fails.
bool WritePng(BITMAP* picture, int fd, std::string* error);

// Writes picture to path as a whole new file renamed over the old one, and frees it; the
// subcommand's exit status, with a one-line message naming the subcommand when the file
// cannot be written (the old file then stays as it was).
int SavePicture(BITMAP* picture, const std::string& path, const char* subcommand);
