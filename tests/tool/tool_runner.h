// Running the built plant-tool in a scratch folder, and reading back the PNG pictures it writes.
#pragma once

#include <allegro.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tray_file_fixtures.h"

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::string& path) {
    const Bytes bytes = FileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs the tool with the given words in the working directory (a ScopedWorkDir); words are
// quoted for the shell, so they may hold spaces but no single quote. Standard input is the
// file input when one is named.
inline ToolRun RunTool(const std::vector<std::string>& words, const std::string& input = "") {
    std::string command = "'" PLANT_TOOL "'";
    for (const std::string& w : words) command += " '" + w + "'";
    command += " >tool.out 2>tool.err";
    if (!input.empty()) command += " <'" + input + "'";
    ToolRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText("tool.out");
    run.err = ReadText("tool.err");
    return run;
}

// A decoded picture: width x height pixels, each 0xRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// False when the file is not a PNG that libpng can read.
inline bool ReadPng(const std::string& path, Picture* picture, bool headerOnly = false) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    if (headerOnly) {
        png_image_free(&image);
        return true;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    picture->pixels.resize(static_cast<size_t>(picture->width) * picture->height);
    for (size_t i = 0; i < picture->pixels.size(); i++)
        picture->pixels[i] = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
    return true;
}

// Pixels of the width x height region of picture at (px, py) that differ from bitmap's
// pixels from (0, 0).
inline long DifferingInRegion(const Picture& picture, int px, int py, BITMAP* bitmap, int width,
                              int height) {
    long n = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const int c = getpixel(bitmap, x, y);
            const uint32_t rgb = getr32(c) << 16 | getg32(c) << 8 | getb32(c);
            if (rgb != picture.At(px + x, py + y)) n++;
        }
    }
    return n;
}
