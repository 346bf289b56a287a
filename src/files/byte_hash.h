// The 64-bit FNV-1a hash of a run of bytes, taken piece by piece as the bytes come.
#pragma once

#include <cstddef>
#include <cstdint>

struct ByteHash {
    uint64_t value = 14695981039346656037ull;

    void Add(const unsigned char* data, size_t size) {
        uint64_t hash = value;
        for (size_t i = 0; i < size; i++) {
            hash ^= data[i];
            hash *= 1099511628211ull;
        }
        value = hash;
    }
};
