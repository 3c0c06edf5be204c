// Free space and note counts.
#include "pak_routines.hpp"

namespace boot::pak {

namespace {

bool initialised(uint8_t* rdram, uint32_t handle) {
    return (word(rdram, handle + handle_status) & status_initialised) != 0;
}

} // namespace

// Counts the free entries of every bank's inode page and reports them as bytes. On a pak with one
// bank the data pages run from 3 + 2 * 1 = 5 to 127, so an empty one gives 123 * 256 = 31488
// bytes.
uint32_t free_blocks(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t free_bytes) {
    if (!initialised(rdram, handle))
        return invalid;
    if (const uint32_t result = check_id(rdram, ctx, handle))
        return result;
    const FrameScope frame(ctx, scratch_records + page_bytes);
    const uint32_t page_buffer = low(ctx->r29) + scratch_records;
    uint32_t free_pages = 0;
    for (uint32_t bank = 0; bank < bank_count(rdram, handle); ++bank) {
        // Any failure, an inconsistent page included, ends the count and leaves the caller's word
        // unwritten.
        if (const uint32_t result = read_write_inode(rdram, ctx, handle, page_buffer, InodeMode::read, bank))
            return result;
        // Entries below the first data page do not describe file space, and entry 0 holds the
        // check byte, so they must not be counted.
        for (uint32_t page = first_page_of_bank(rdram, handle, bank); page < bank_pages; ++page) {
            if (inode_entry(rdram, page_buffer, page) == link_free)
                ++free_pages;
        }
    }
    word(rdram, free_bytes) = free_pages * page_bytes;
    return ok;
}

// Reads all 16 notes through one block buffer. The capacity is the fixed note count and does not
// depend on the number of banks.
uint32_t num_files(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t capacity, uint32_t in_use) {
    if (!initialised(rdram, handle))
        return invalid;
    if (const uint32_t result = check_id(rdram, ctx, handle))
        return result;
    if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
        return result;
    uint32_t count = 0;
    {
        const FrameScope frame(ctx, scratch_records + block_bytes);
        const uint32_t note = low(ctx->r29) + scratch_records;
        for (uint32_t j = 0; j < note_count; ++j) {
            if (const uint32_t result = read_block(rdram, ctx, handle, note_block(rdram, handle, j), note))
                return result;
            // Both codes must be nonzero for a note to count as in use; one with a game code but
            // publisher 0 is left out.
            if (word(rdram, note + note_game_code) != 0 && half(rdram, note + note_publisher) != 0)
                ++count;
        }
    }
    // Both results are stored before the last status query, so they are filled in even when that
    // query makes the call return an error.
    word(rdram, in_use) = count;
    word(rdram, capacity) = note_count;
    return query_status(rdram, ctx, handle);
}

} // namespace boot::pak

using namespace boot;

// a0 handle, a1 where the count of free bytes goes.
extern "C" void pfs_osPfsFreeBlocks(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::free_blocks(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}

// a0 handle, a1 where the note capacity goes, a2 where the notes in use go.
extern "C" void pfs_osPfsNumFiles(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::num_files(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6)));
}
