// Helpers for the tray file tests: a scratch working directory and file bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plant_fixtures.h"
#include "plants/plant.h"
#include "test_support.h"
#include "trays/tray_layout.h"

using Bytes = std::vector<unsigned char>;

// Makes a fresh temporary directory the working directory for the scope, then goes back
// to the old one and removes the directory with all it holds.
class ScopedWorkDir {
public:
    ScopedWorkDir() : previous_(std::filesystem::current_path()) {
        std::string name = (std::filesystem::temp_directory_path() / "tray-files-XXXXXX").string();
        if (!mkdtemp(name.data())) ADD_FAILURE() << "no temporary directory";
        path_ = name;
        std::filesystem::current_path(path_);
    }
    ~ScopedWorkDir() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Byte offset of the record of chromosome i of plant k in the file of these plants.
inline size_t RecordOffset(const std::vector<Plant>& plants, int k, int i) {
    size_t offset = 0;
    for (int p = 0; p <= k; p++) {
        const int last = p == k ? i : kChromosomeCount;
        for (int c = 0; c < last; c++) offset += 24 + 4 * plants[p].chromosomes[c].children.size();
    }
    return offset;
}

// Writes a little-endian word into bytes at offset.
inline void PutWord(Bytes* bytes, size_t offset, uint32_t word) {
    for (int b = 0; b < 4; b++) (*bytes)[offset + b] = static_cast<unsigned char>(word >> (8 * b));
}
