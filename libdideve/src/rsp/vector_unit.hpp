// The signal processor's vector registers as the audio microcode keeps them:
// eight signed 16-bit lanes each, lane 0 being the first halfword in data
// memory. The accumulator and the flags are not kept: every command starts
// its sums and comparisons afresh, so only registers carry anything from
// one command to the next.
#pragma once

#include "data_memory.hpp"

#include <cstdint>

namespace dideve::rsp {

inline constexpr int lanes = 8;

struct Vector {
    int16_t lane[lanes] = {};
};

struct VectorUnit {
    Vector reg[32];
};

// Eight lanes from sixteen bytes at any address.
inline Vector load_vector(uint32_t address) {
    Vector v;
    for (int i = 0; i < lanes; ++i) {
        v.lane[i] = static_cast<int16_t>(read_dmem_half(address + 2 * static_cast<uint32_t>(i)));
    }
    return v;
}
inline void store_vector(const Vector& v, uint32_t address) {
    for (int i = 0; i < lanes; ++i) {
        write_dmem_half(address + 2 * static_cast<uint32_t>(i), static_cast<uint16_t>(v.lane[i]));
    }
}

// Byte k of a register: lanes are big-endian, byte 0 is lane 0's high byte.
inline uint8_t vector_byte(const Vector& v, int k) {
    const auto value = static_cast<uint16_t>(v.lane[k >> 1]);
    return static_cast<uint8_t>((k & 1) ? value : value >> 8);
}
inline void set_vector_byte(Vector& v, int k, uint8_t value) {
    auto lane = static_cast<uint16_t>(v.lane[k >> 1]);
    lane = (k & 1) ? static_cast<uint16_t>((lane & 0xFF00) | value)
                   : static_cast<uint16_t>((lane & 0x00FF) | (value << 8));
    v.lane[k >> 1] = static_cast<int16_t>(lane);
}

// Quad access: from `address` to the end of its 16-byte line, the first
// bytes of the register; the rest of the register (or of the line) is left
// as it was.
inline void load_quad(Vector& v, uint32_t address) {
    if ((address & 15) == 0) {
        v = load_vector(address);
        return;
    }
    const int count = 16 - static_cast<int>(address & 15);
    for (int k = 0; k < count; ++k) {
        set_vector_byte(v, k, dmem_byte(address + static_cast<uint32_t>(k)));
    }
}
inline void store_quad(const Vector& v, uint32_t address) {
    if ((address & 15) == 0) {
        store_vector(v, address);
        return;
    }
    const int count = 16 - static_cast<int>(address & 15);
    for (int k = 0; k < count; ++k) {
        dmem_byte(address + static_cast<uint32_t>(k)) = vector_byte(v, k);
    }
}

} // namespace dideve::rsp
