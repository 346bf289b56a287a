// A reader of little-endian words over a byte buffer that never reads past its end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "little_endian.h"

struct ByteReader {
    const unsigned char* data;
    size_t size;
    size_t position = 0;

    size_t Remaining() const { return size - position; }

    // False, with nothing consumed, when fewer than four bytes are left.
    bool ReadWord(uint32_t* word) {
        if (Remaining() < kWordSize) return false;
        *word = DecodeWord(data + position);
        position += kWordSize;
        return true;
    }
};
