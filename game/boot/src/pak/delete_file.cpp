// Deleting a note: its chain's pages become free, bank by bank, then the
// note is cleared. A link that leads outside the data pages ends the
// deletion with 3 before any entry is changed through it.
#include "pak_routines.hpp"

#include "../clib/clib.hpp"

namespace boot::pak {

namespace {

// Frees the chain's pages in inode page `page_buffer` of `bank` from `page`
// on, while the chain stays in that bank; `link` gets the link that left it.
uint32_t release_pages(uint8_t* rdram, uint32_t handle, uint32_t page_buffer, uint32_t page, uint32_t bank,
                       uint16_t& link) {
    const uint32_t first = first_page_of_bank(rdram, handle, bank);
    for (;;) {
        if (page < first || page >= bank_pages)
            return inconsistent;
        link = inode_entry(rdram, page_buffer, page);
        inode_entry(rdram, page_buffer, page) = link_free;
        page = link_page(link);
        if (link < first_data_page(rdram, handle) || link_bank(link) != bank)
            return ok;
    }
}

uint32_t delete_file(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint16_t publisher, uint32_t game,
                     uint32_t name, uint32_t extension) {
    if (publisher == 0 || game == 0)
        return invalid;
    const FrameScope frame(ctx, scratch_records + 4 + block_bytes + page_bytes);
    const uint32_t note_number = low(ctx->r29) + scratch_records;
    const uint32_t note = note_number + 4;
    const uint32_t page_buffer = note + block_bytes;
    if (const uint32_t result = find_file(rdram, ctx, handle, publisher, game, name, extension, note_number))
        return result;
    const uint32_t block = note_block(rdram, handle, word(rdram, note_number));
    if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
        return result;
    if (const uint32_t result = read_block(rdram, ctx, handle, block, note))
        return result;
    uint16_t link = half(rdram, note + note_start_link);
    if (!link_valid(rdram, handle, link))
        return inconsistent;
    // Each bank hop frees at least one page, so a chain that hops more often
    // than the pak has pages has looped.
    for (uint32_t hops = 0;; ++hops) {
        if (hops == longest_chain(rdram, handle))
            return inconsistent;
        const uint32_t bank = link_bank(link);
        if (const uint32_t result = read_write_inode(rdram, ctx, handle, page_buffer, InodeMode::read, bank))
            return result;
        uint16_t next = 0;
        if (const uint32_t result = release_pages(rdram, handle, page_buffer, link_page(link), bank, next))
            return result;
        if (const uint32_t result = read_write_inode(rdram, ctx, handle, page_buffer, InodeMode::write, bank))
            return result;
        if (next == link_end)
            break;
        if (!link_valid(rdram, handle, next))
            return inconsistent;
        link = next;
    }
    clear_bytes(rdram, note, block_bytes);
    return write_block(rdram, ctx, handle, block, note);
}

} // namespace

} // namespace boot::pak

using namespace boot;

// a0 handle, a1 publisher code, a2 game code, a3 name; sp+16 extension.
extern "C" void pfs_osPfsDeleteFile(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::delete_file(rdram, ctx, low(ctx->r4), static_cast<uint16_t>(low(ctx->r5)), low(ctx->r6),
                                     low(ctx->r7), incoming_argument(rdram, ctx, fifth_argument)));
}

// a0 handle, a1 inode page, a2 start page, a3 bank; sp+16 where the link that
// left the bank goes. v0 = 0, or 3 for a page outside the bank's data pages.
extern "C" void __osPfsReleasePages(uint8_t* rdram, dideve_context* ctx) {
    uint16_t link = 0;
    const uint32_t result =
        pak::release_pages(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6) & 0xFF, low(ctx->r7) & 0xFF, link);
    if (result == pak::ok)
        half(rdram, incoming_argument(rdram, ctx, fifth_argument)) = link;
    set_result(ctx, result);
}
