// Bits packed into 6-bit symbols, most significant first: the body of a plant code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr unsigned kSymbolBits = 6;

struct BitWriter {
    std::vector<uint8_t> symbols;
    uint64_t bitCount = 0;

    // The low `bits` bits of value, up to 32.
    void Write(uint32_t value, unsigned bits) {
        for (unsigned b = bits; b-- > 0;) {
            pending = pending << 1 | ((value >> b) & 1);
            if (++pendingBits == kSymbolBits) Flush();
        }
        bitCount += bits;
    }
    // The last symbol filled up with zero bits.
    void Finish() {
        if (pendingBits == 0) return;
        pending <<= kSymbolBits - pendingBits;
        Flush();
    }

private:
    void Flush() {
        symbols.push_back(static_cast<uint8_t>(pending));
        pending = 0;
        pendingBits = 0;
    }
    unsigned pending = 0;
    unsigned pendingBits = 0;
};

struct BitReader {
    const std::vector<uint8_t>* symbols = nullptr;
    uint64_t position = 0;

    uint64_t Remaining() const { return symbols->size() * uint64_t{kSymbolBits} - position; }
    // The symbol the next bit is in.
    size_t Symbol() const { return static_cast<size_t>(position / kSymbolBits); }

    // False, with nothing taken, when fewer than `bits` bits are left.
    bool Read(unsigned bits, uint32_t* value) {
        if (Remaining() < bits) return false;
        uint32_t v = 0;
        for (unsigned b = 0; b < bits; b++, position++) {
            const uint8_t symbol = (*symbols)[static_cast<size_t>(position / kSymbolBits)];
            v = v << 1 | ((symbol >> (kSymbolBits - 1 - position % kSymbolBits)) & 1);
        }
        *value = v;
        return true;
    }
};
