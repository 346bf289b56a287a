// Writing a memory bitmap as an 8-bit RGB PNG file.
#pragma once

#include <string>

struct BITMAP;

// Encodes picture into the open file fd; false with *error set when that fails.
bool WritePng(BITMAP* picture, int fd, std::string* error);
