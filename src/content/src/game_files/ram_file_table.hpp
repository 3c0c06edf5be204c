// Where the game keeps its file table in console RAM, and which of its
// pointers may be followed: only those that lead into the console's 8 MiB
// with the whole record they point at.
#pragma once

#include <divederirid/context.hpp>

#include <boot/names.hpp>

#include <cstdint>

namespace quarn::ram_table {

// The words that hold the header's and the table's addresses.
using boot::fs_header;
using boot::fs_table;
inline constexpr uint32_t header_count = 12;
inline constexpr uint32_t header_size = 16;
inline constexpr uint64_t ram_end = dideve::memory::console_end;

inline bool valid(uint32_t address, uint64_t size) {
    return address >= dideve::memory::console_base && address < ram_end && address + size <= ram_end;
}

// The header's address, or 0 when the game has not read its table yet.
inline uint32_t header(uint8_t* rdram) {
    const uint32_t at = dideve::memory::word(rdram, fs_header);
    return valid(at, header_size) ? at : 0;
}

// The table's address, or 0.
inline uint32_t table(uint8_t* rdram) {
    const uint32_t at = dideve::memory::word(rdram, fs_table);
    return valid(at, 0) ? at : 0;
}

} // namespace quarn::ram_table
