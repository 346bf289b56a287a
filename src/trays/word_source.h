// Where the words of a tray file come from: bytes in memory or an open file.
// It knows how many bytes there are in all, so a count is checked before anything is stored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "little_endian.h"

struct WordSource {
    // Bytes the source holds from its start; nothing past them is ever read.
    size_t size = 0;
    // Fills word with the next four bytes; false when they cannot be had after all.
    bool (*fetch)(void* context, unsigned char word[kWordSize]) = nullptr;
    void* context = nullptr;
    size_t position = 0;
    // Set when fetch failed although the bytes should have been there.
    bool broken = false;

    size_t Remaining() const { return size - position; }

    // False, with nothing consumed, when fewer than four bytes are left or they cannot be read.
    bool ReadWord(uint32_t* word) {
        unsigned char bytes[kWordSize];
        if (Remaining() < kWordSize) return false;
        if (!fetch(context, bytes)) {
            broken = true;
            return false;
        }
        *word = DecodeWord(bytes);
        position += kWordSize;
        return true;
    }
};
