// Access to the signal processor's data memory by RSP byte address, and the
// transfer between it and console RAM. Addresses wrap at 4 KB the way the
// hardware's address lines do.
#pragma once

#include <dideve/rsp.hpp>

#include <cstdint>
#include <cstring>

namespace dideve::rsp {

inline constexpr uint32_t dmem_mask = dmem_size - 1;

inline uint8_t& dmem_byte(uint32_t address) { return dmem[(address & dmem_mask) ^ 3u]; }

// Big-endian 16-bit value at any address; an even address is one host
// halfword, an odd one straddles two.
inline uint16_t read_dmem_half(uint32_t address) {
    if ((address & 1) == 0) {
        return *reinterpret_cast<const uint16_t*>(dmem + ((address & dmem_mask) ^ 2u));
    }
    return static_cast<uint16_t>((dmem_byte(address) << 8) | dmem_byte(address + 1));
}
inline void write_dmem_half(uint32_t address, uint16_t value) {
    if ((address & 1) == 0) {
        *reinterpret_cast<uint16_t*>(dmem + ((address & dmem_mask) ^ 2u)) = value;
        return;
    }
    dmem_byte(address) = static_cast<uint8_t>(value >> 8);
    dmem_byte(address + 1) = static_cast<uint8_t>(value);
}
inline uint32_t read_dmem_word(uint32_t address) {
    return (static_cast<uint32_t>(read_dmem_half(address)) << 16) | read_dmem_half(address + 2);
}
inline void write_dmem_word(uint32_t address, uint32_t value) {
    write_dmem_half(address, static_cast<uint16_t>(value >> 16));
    write_dmem_half(address + 2, static_cast<uint16_t>(value));
}

// The console's signal-processor DMA sees only 24 address bits and moves
// whole doublewords, so the console side is cut and rounded down; the data
// memory side is taken as it is. Lengths come as length - 1, so -1 moves
// nothing.
inline uint32_t dma_console_offset(uint32_t console_address) { return console_address & 0xFFFFF8u; }

// Both sides keep words in host order, so a stretch of whole words that
// does not wrap around data memory copies in one piece; the rest goes byte
// by byte.
inline bool dma_in_one_piece(uint32_t dmem_address, int32_t length_minus_one) {
    const auto length = static_cast<uint32_t>(length_minus_one + 1);
    return (dmem_address & 3) == 0 && (length & 3) == 0 && (dmem_address & dmem_mask) + length <= dmem_size;
}

inline void dma_read(uint8_t* rdram, uint32_t dmem_address, uint32_t console_address, int32_t length_minus_one) {
    const uint32_t source = dma_console_offset(console_address);
    if (dma_in_one_piece(dmem_address, length_minus_one)) {
        std::memcpy(dmem + (dmem_address & dmem_mask), rdram + source, static_cast<size_t>(length_minus_one) + 1);
        return;
    }
    for (int32_t i = 0; i <= length_minus_one; ++i) {
        dmem_byte(dmem_address + static_cast<uint32_t>(i)) = rdram[(source + static_cast<uint32_t>(i)) ^ 3u];
    }
}

inline void dma_write(uint8_t* rdram, uint32_t dmem_address, uint32_t console_address, int32_t length_minus_one) {
    const uint32_t target = dma_console_offset(console_address);
    if (dma_in_one_piece(dmem_address, length_minus_one)) {
        std::memcpy(rdram + target, dmem + (dmem_address & dmem_mask), static_cast<size_t>(length_minus_one) + 1);
        return;
    }
    for (int32_t i = 0; i <= length_minus_one; ++i) {
        rdram[(target + static_cast<uint32_t>(i)) ^ 3u] = dmem_byte(dmem_address + static_cast<uint32_t>(i));
    }
}

} // namespace dideve::rsp
