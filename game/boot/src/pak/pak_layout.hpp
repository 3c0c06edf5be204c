// The Controller Pak file system's records: the file-system handle in
// console RAM, the on-pak ID block, inode pages and notes, and its result
// codes.
#pragma once

#include "../library_code.hpp"

#include <cstdint>

namespace boot::pak {

// Result codes in v0.
enum Code : uint32_t {
    // Success must stay 0, because callers test a result with a plain if and return anything
    // nonzero as the failure.
    ok = 0,
    no_pak = 1,
    new_pak = 2,
    inconsistent = 3,
    transfer_failed = 4,
    invalid = 5,
    never_written = 6,
    no_space = 7,
    no_free_note = 8,
    exists = 9,
    no_valid_id = 10,
    unusable = 11,
};

// File-system handle (104 bytes).
inline constexpr uint32_t handle_status = 0;
inline constexpr uint32_t handle_queue = 4;
inline constexpr uint32_t handle_channel = 8;
// The whole 32-byte ID block is kept here, up to offset 43, and is what check_id compares against.
// The label block follows it with another 32 bytes.
inline constexpr uint32_t handle_id = 12;
inline constexpr uint32_t handle_label = 44;
inline constexpr uint32_t handle_version = 76;
inline constexpr uint32_t handle_note_count = 80;
inline constexpr uint32_t handle_inode_start = 84;
inline constexpr uint32_t handle_mirror_start = 88;
inline constexpr uint32_t handle_note_table = 92;
inline constexpr uint32_t handle_first_data_page = 96;
inline constexpr uint32_t handle_banks = 100;       // u8
// Kept up to date by select_bank; 0 lets a routine skip the select.
inline constexpr uint32_t handle_active_bank = 101; // u8

inline constexpr uint32_t status_initialised = 0x1;
inline constexpr uint32_t status_repaired = 0x2;
// Set when initialisation finds no way to a valid ID, cleared after a successful
// pfs_osPfsRepairId.
inline constexpr uint32_t status_id_broken = 0x4;

// Units.
inline constexpr uint32_t block_bytes = 32;
inline constexpr uint32_t page_blocks = 8;
// Eight blocks of 32 bytes. An inode page has 128 entries of 2 bytes, which is also 256, so one
// page describes exactly one bank.
inline constexpr uint32_t page_bytes = 256;
inline constexpr uint32_t bank_pages = 128;
// A bank has 128 * 8 = 1024 blocks, numbered 0 to 1023, so this is the first number past them and
// cannot collide with stored data.
inline constexpr uint32_t bank_select_block = 1024;
inline constexpr uint32_t note_count = 16;

// Blocks of bank 0.
inline constexpr uint32_t scratch_block = 0;
inline constexpr uint32_t id_block = 1;
// The order matters: check_pack_id takes the first valid one.
inline constexpr uint32_t id_copy_blocks[3] = {3, 4, 6};
inline constexpr uint32_t label_block = 7;
inline constexpr uint32_t inode_start_block = 8;

// ID block.
inline constexpr uint32_t id_repair_marker = 0;
inline constexpr uint32_t id_random = 4;
inline constexpr uint32_t id_serial = 8; // 16 bytes
inline constexpr uint32_t id_device = 24;
inline constexpr uint32_t id_banks = 26;
inline constexpr uint32_t id_version = 27;
inline constexpr uint32_t id_check_sum = 28;
inline constexpr uint32_t id_inverted_sum = 30;
inline constexpr uint16_t device_usable = 0x1;

// Note.
inline constexpr uint32_t note_game_code = 0;
inline constexpr uint32_t note_publisher = 4;
inline constexpr uint32_t note_start_link = 6;
inline constexpr uint32_t note_status = 8;
inline constexpr uint32_t note_extension = 12;
inline constexpr uint32_t note_name = 16;
inline constexpr uint8_t note_written = 0x02;

// Page links.
inline constexpr uint16_t link_end = 1;
// Neither this mark nor link_end can be mistaken for a data page, since with one bank or more data
// in bank 0 starts at page 5 or later.
inline constexpr uint16_t link_free = 3;

// The bank goes into the high byte and the page into the low one: bank 2, page 5 gives 0x0205.
// Higher bits of either are dropped, so ranges must be checked separately.
inline uint16_t make_link(uint32_t bank, uint32_t page) { return static_cast<uint16_t>((bank << 8) | (page & 0xFF)); }
inline uint32_t link_bank(uint16_t link) { return link >> 8; }
inline uint32_t link_page(uint16_t link) { return link & 0xFF; }

// The entry of inode page `page_buffer` for page `page` (0-127).
inline uint16_t& inode_entry(uint8_t* rdram, uint32_t page_buffer, uint32_t page) {
    // Returns a reference, so callers can also change the entry in place; page 127 is the last
    // one, at byte 254.
    return half(rdram, page_buffer + 2 * page);
}

} // namespace boot::pak
