// The instructions of the game's code that form the address of one of the
// sixteen relocatable team tables: each pair of a LUI (the high half) and
// the load, store or ADDIU that adds the low half. A 32-team cartridge
// moves the tables and repoints exactly these words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quarn::cart {

struct AddressSite {
    std::size_t segment = 0; // index into code_segments
    uint32_t console = 0;
    uint32_t expected = 0;
    std::size_t table = 0; // index into engine32::tables
    uint32_t addend = 0;   // byte offset inside the table
    bool high = false;
};

// The sites of the three code segments, or nothing when the code cannot be
// moved safely: a LUI that also serves an address outside the tables or
// pairs whose moved high halves differ, a low half formed by ORI (which
// cannot carry), or no site at all.
std::optional<std::vector<AddressSite>> find_address_sites(std::span<const uint8_t> image);

// ROM offset of a site.
std::size_t site_offset(const AddressSite& site);
// The site's word once its table lies at the cartridge address.
uint32_t moved_word(const AddressSite& site);

} // namespace quarn::cart
