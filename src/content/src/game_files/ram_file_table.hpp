// Where the game keeps its file table in console RAM, and which of its
// pointers may be followed: only those that lead into the console's 8 MiB
// with the whole record they point at.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

namespace quarn::ram_table {

inline constexpr uint32_t header_pointer = 0x8005BD88;
inline constexpr uint32_t table_pointer = 0x8005BDF4;
inline constexpr uint32_t header_count = 12;
inline constexpr uint32_t header_size = 16;
inline constexpr uint32_t ram_start = 0x80000000;
inline constexpr uint64_t ram_end = 0x80800000;

inline bool valid(uint32_t address, uint64_t size) {
    return address >= ram_start && address < ram_end && address + size <= ram_end;
}

// The header's address, or 0 when the game has not read its table yet.
inline uint32_t header(uint8_t* rdram) {
    const uint32_t at = dideve::memory::word(rdram, header_pointer);
    return valid(at, header_size) ? at : 0;
}

// The table's address, or 0.
inline uint32_t table(uint8_t* rdram) {
    const uint32_t at = dideve::memory::word(rdram, table_pointer);
    return valid(at, 0) ? at : 0;
}

} // namespace quarn::ram_table
