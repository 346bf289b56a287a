// Writing a memory bitmap as an 8-bit RGB PNG file.
#pragma once

#include <string>

struct BITMAP;

// False with *error set when the file cannot be written; a half-written file is removed.
bool WritePng(BITMAP* picture, const std::string& path, std::string* error);

// Writes picture to path and frees it; the subcommand's exit status, with a one-line
// message naming the subcommand when the file cannot be written.
int SavePicture(BITMAP* picture, const std::string& path, const char* subcommand);
