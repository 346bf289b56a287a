// Checking plant-tool's SVG pictures: the shell commands that judge them, and their agreement
// with the PNG of the same picture.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tool_runner.h"

// Runs a shell command in the working directory, its output in shell.out; its exit status.
inline int Shell(const std::string& command) {
    const int raw = std::system((command + " >shell.out 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline size_t Occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) n++;
    return n;
}

// The lines of a document's paths: each is a move ("m") in a path's data.
inline size_t PathLines(const std::string& document) {
    size_t n = 0;
    for (size_t at = document.find(" d=\""); at != std::string::npos;
         at = document.find(" d=\"", at + 1)) {
        const size_t end = document.find('"', at + 4);
        for (size_t i = at + 4; i < end; i++) n += document[i] == 'm';
    }
    return n;
}

// The pixels of a picture that are not black.
inline long LitPixels(const Picture& picture) {
    long n = 0;
    for (const uint32_t pixel : picture.pixels) n += pixel != 0;
    return n;
}

// How far two pictures of one size agree: over all pixels, and over the pixels that are
// not black in either, the plants' own (a picture that lost its plants still has most of
// its black background right).
struct Agreement {
    double all = 0;
    double lit = 0;
    long differing = 0;
};

inline Agreement Compare(const Picture& a, const Picture& b) {
    long equal = 0, lit = 0, litEqual = 0;
    for (size_t i = 0; i < a.pixels.size(); i++) {
        const bool same = a.pixels[i] == b.pixels[i];
        equal += same;
        if (a.pixels[i] != 0 || b.pixels[i] != 0) {
            lit++;
            litEqual += same;
        }
    }
    return {static_cast<double>(equal) / a.pixels.size(),
            lit ? static_cast<double>(litEqual) / lit : 1.0,
            static_cast<long>(a.pixels.size()) - equal};
}

// SVG rendered back by librsvg at the size of png, and read; false when any step fails.
inline bool RenderedBack(const std::string& svg, const Picture& png, Picture* back) {
    const std::string size =
        " -w " + std::to_string(png.width) + " -h " + std::to_string(png.height);
    return Shell("rsvg-convert" + size + " " + svg + " -o back.png") == 0 &&
           ReadPng("back.png", back);
}
