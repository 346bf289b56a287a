// Little-endian 32-bit words: the one byte order of tray files on every host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr size_t kWordSize = 4;

inline uint32_t DecodeWord(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline void EncodeWord(uint32_t word, unsigned char* bytes) {
    bytes[0] = static_cast<unsigned char>(word);
    bytes[1] = static_cast<unsigned char>(word >> 8);
    bytes[2] = static_cast<unsigned char>(word >> 16);
    bytes[3] = static_cast<unsigned char>(word >> 24);
}

// The same bits as another type of the same size, without relying on how a cast treats them.
template <typename To, typename From>
inline To SameBits(From value) {
    static_assert(sizeof(To) == sizeof(From), "only the bits move, so the sizes are alike");
    To bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Floats move as their exact bit patterns, so NaN payloads and signed zeros survive.
inline uint32_t FloatBits(float value) {
    return SameBits<uint32_t>(value);
}
inline float FloatFromBits(uint32_t bits) {
    return SameBits<float>(bits);
}

// Two's complement on every host, without relying on how a cast treats large values.
inline int32_t IntFromBits(uint32_t bits) {
    return SameBits<int32_t>(bits);
}
inline uint32_t IntBits(int32_t value) {
    return SameBits<uint32_t>(value);
}
