// The check symbols of a plant code: two per block, a Reed-Solomon code over GF(64).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Symbols are 6-bit values. A block is up to kCodeBlockData data symbols and its two check
// symbols; with the block's number as one more symbol ahead of them, a block is 63 symbols
// at most, the longest a code over GF(64) may be and still find every error of one or two
// symbols (so every changed character and every swap of two neighbours). The number is never
// written, only counted, so a second symbol of it, at the power where the first data symbol's
// would wrap, takes nothing from that.
constexpr size_t kCodeBlockData = 60;
constexpr size_t kCodeBlockChecks = 2;
constexpr size_t kCodeBlockSize = kCodeBlockData + kCodeBlockChecks;

// How a block's number counts in its checks: as one symbol ahead of its data, the number plus
// one modulo 64 (codes of at most 64 blocks), or as two, modulo 4096 (longer codes).
enum class BlockNumbers { OneSymbol, TwoSymbols };

// Appends the two check symbols of the block number index whose data symbols are
// symbols[begin] to the end.
void AppendBlockChecks(std::vector<uint8_t>* symbols, size_t begin, size_t index,
                       BlockNumbers numbers);

// What checking one block found.
struct BlockCheck {
    bool sound = true;
    // When not sound: the symbol within the block that is damaged, when a single changed
    // symbol explains the damage; 0 (the block's start) otherwise.
    size_t at = 0;
};

// Checks block number index, its size symbols at block, the two check symbols last.
BlockCheck CheckBlock(const uint8_t* block, size_t size, size_t index, BlockNumbers numbers);
