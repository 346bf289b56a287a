// Where the words of a tray file come from: bytes in memory or an open file, a piece at a time.
// It knows how many bytes there are in all, so a count is checked before anything is stored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/little_endian.h"

struct WordSource {
    // Bytes the source holds from its start; nothing past them is ever read.
    size_t size = 0;
    // The bytes at hand, from next to end; refill puts the bytes that follow them there and
    // is false when there are none after all.
    const unsigned char* next = nullptr;
    const unsigned char* end = nullptr;
    bool (*refill)(void* context, const unsigned char** next, const unsigned char** end) = nullptr;
    void* context = nullptr;
    size_t position = 0;
    // Set when the bytes could not be had although they should have been there.
    bool broken = false;

    size_t Remaining() const { return size - position; }

    // False when fewer than four bytes are left (nothing is then consumed) or they cannot be
    // read (broken is then set).
    bool ReadWord(uint32_t* word) {
        if (Remaining() < kWordSize) return false;
        if (static_cast<size_t>(end - next) >= kWordSize) {
            *word = DecodeWord(next);
            next += kWordSize;
            position += kWordSize;
            return true;
        }
        return ReadWordAcross(word);
    }

    // Whole words at hand, none past size: they can be taken without a call each.
    size_t WordsAtHand() const {
        const size_t atHand = static_cast<size_t>(end - next) / kWordSize;
        return atHand < Remaining() / kWordSize ? atHand : Remaining() / kWordSize;
    }
    // Passes over words of those at hand.
    void Take(size_t words) {
        next += words * kWordSize;
        position += words * kWordSize;
    }

private:
    // A word that the bytes at hand do not hold whole: taken a byte at a time.
    bool ReadWordAcross(uint32_t* word) {
        unsigned char bytes[kWordSize];
        for (size_t i = 0; i < kWordSize; i++) {
            while (next == end) {
                if (!refill || !refill(context, &next, &end)) {
                    broken = true;
                    return false;
                }
            }
            bytes[i] = *next++;
        }
        *word = DecodeWord(bytes);
        position += kWordSize;
        return true;
    }
};
