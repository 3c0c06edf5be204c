// The file system's steps on one handle: block transfers through the
// product's hooks, bank selection, the ID block's sums, the layout fields
// and the link rules. Every routine of the file system builds on these.
#pragma once

#include "pak_layout.hpp"

namespace boot::pak {

uint32_t read_block(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t block, uint32_t buffer);
uint32_t write_block(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t block, uint32_t buffer,
                     uint32_t force = 0);
// quarn_PfsGetStatus for the handle's queue and channel.
uint32_t query_status(uint8_t* rdram, dideve_context* ctx, uint32_t handle);
uint32_t select_bank(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint8_t bank);
// Selects bank 0 when another one is active.
uint32_t select_bank_zero_if_needed(uint8_t* rdram, dideve_context* ctx, uint32_t handle);

struct IdSums {
    uint16_t check;
    uint16_t inverted;
};
IdSums id_sums(uint8_t* rdram, uint32_t id);
bool id_valid(uint8_t* rdram, uint32_t id);

inline uint32_t bank_count(uint8_t* rdram, uint32_t handle) { return byte(rdram, handle + handle_banks); }
inline uint32_t first_data_page(uint8_t* rdram, uint32_t handle) {
    return word(rdram, handle + handle_first_data_page);
}
// The first data page of `bank`: after the ID area, inode pages and notes in
// bank 0, page 1 in the others.
inline uint32_t first_page_of_bank(uint8_t* rdram, uint32_t handle, uint32_t bank) {
    return bank == 0 ? first_data_page(rdram, handle) : 1;
}
inline uint32_t note_block(uint8_t* rdram, uint32_t handle, uint32_t note) {
    return word(rdram, handle + handle_note_table) + note;
}

// Not below bank 0's first data page, a bank the pak has, page 1-127.
bool link_valid(uint8_t* rdram, uint32_t handle, uint16_t link);
// What a chain walk does with a link that is neither valid nor the end:
// the end mark is an invalid request, anything else an inconsistent pak.
inline uint32_t broken_link_code(uint16_t link) { return link == link_end ? invalid : inconsistent; }
// A chain visits each page at most once; a walk longer than all pages of the
// pak has looped.
inline uint32_t longest_chain(uint8_t* rdram, uint32_t handle) { return bank_pages * bank_count(rdram, handle); }

} // namespace boot::pak
