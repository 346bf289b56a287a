// Reed-Solomon checks over GF(64): two syndromes per block, and the one symbol they point at.
#include "codes/code_check.h"

namespace {

// x^6 + x + 1, primitive: powers of x run through all 63 nonzero elements.
constexpr unsigned kFieldPolynomial = 0x43;
constexpr unsigned kFieldOrder = 63;

struct FieldTables {
    uint8_t exp[2 * kFieldOrder];
    uint8_t log[64];
    FieldTables() : exp(), log() {
        unsigned value = 1;
        for (unsigned i = 0; i < kFieldOrder; i++) {
            exp[i] = exp[i + kFieldOrder] = static_cast<uint8_t>(value);
            log[value] = static_cast<uint8_t>(i);
            value <<= 1;
            if (value & 64) value ^= kFieldPolynomial;
        }
    }
};

const FieldTables& Tables() {
    static const FieldTables tables;
    return tables;
}

uint8_t Multiply(uint8_t a, uint8_t b) {
    if (a == 0 || b == 0) return 0;
    const FieldTables& t = Tables();
    return t.exp[t.log[a] + t.log[b]];
}

uint8_t Divide(uint8_t a, uint8_t b) {
    if (a == 0) return 0;
    const FieldTables& t = Tables();
    return t.exp[t.log[a] + kFieldOrder - t.log[b]];
}

// The generator's roots are 1 and x (the element 2).
constexpr uint8_t kRoot = 2;

// The codeword's value at 1 (s0) and at x (s1), symbols taken highest power first.
struct Syndromes {
    uint8_t s0 = 0;
    uint8_t s1 = 0;
    void Add(uint8_t symbol) {
        s0 ^= symbol;
        s1 = Multiply(s1, kRoot) ^ symbol;
    }
};

// The block's number, as the symbols ahead of its data: a block moved or lost is damage too.
// Two symbols, at the powers p + 1 and p with p at most 62, leave both values unchanged only
// when both are unchanged, so 4096 blocks in a row all count differently.
Syndromes NumberSyndromes(size_t index, BlockNumbers numbers) {
    Syndromes sum;
    if (numbers == BlockNumbers::TwoSymbols) sum.Add(static_cast<uint8_t>((index + 1) / 64 % 64));
    sum.Add(static_cast<uint8_t>((index + 1) % 64));
    return sum;
}

}  // namespace

void AppendBlockChecks(std::vector<uint8_t>* symbols, size_t begin, size_t index,
                       BlockNumbers numbers) {
    Syndromes sum = NumberSyndromes(index, numbers);
    for (size_t i = begin; i < symbols->size(); i++) sum.Add((*symbols)[i]);
    // With checks c1, c0 appended: s0 ^ c1 ^ c0 = 0 and s1 x^2 ^ c1 x ^ c0 = 0.
    const uint8_t shifted = Multiply(Multiply(sum.s1, kRoot), kRoot);
    const uint8_t c1 = Divide(shifted ^ sum.s0, kRoot ^ 1);
    const uint8_t c0 = sum.s0 ^ c1;
    symbols->push_back(c1);
    symbols->push_back(c0);
}

BlockCheck CheckBlock(const uint8_t* block, size_t size, size_t index, BlockNumbers numbers) {
    Syndromes sum = NumberSyndromes(index, numbers);
    for (size_t i = 0; i < size; i++) sum.Add(block[i]);
    BlockCheck check;
    if (sum.s0 == 0 && sum.s1 == 0) return check;
    check.sound = false;
    // One symbol off by e at power p gives s0 = e and s1 = e x^p.
    if (sum.s0 == 0 || sum.s1 == 0) return check;
    const FieldTables& t = Tables();
    const size_t power = (t.log[sum.s1] + kFieldOrder - t.log[sum.s0]) % kFieldOrder;
    if (power < size) check.at = size - 1 - power;
    return check;
}
