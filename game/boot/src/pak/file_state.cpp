// A note's size (its chain's pages), codes, extension and name.
#include "pak_routines.hpp"

#include "../clib/clib.hpp"

namespace boot::pak {

namespace {

// The file state record.
constexpr uint32_t state_size = 0;
constexpr uint32_t state_game_code = 4;
constexpr uint32_t state_publisher = 8;
constexpr uint32_t state_extension = 10;
constexpr uint32_t state_name = 14;

// Counts the chain's pages. A link outside the bank's entries or banks ends
// the walk with 3 before it is used, and so does a chain that has looped.
uint32_t count_pages(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint16_t link, uint32_t& pages) {
    const FrameScope frame(ctx, scratch_records + page_bytes);
    const uint32_t page_buffer = low(ctx->r29) + scratch_records;
    uint32_t walk_bank = 255;
    for (pages = 0; link >= first_data_page(rdram, handle); ++pages) {
        if (!link_valid(rdram, handle, link) || pages == longest_chain(rdram, handle))
            return inconsistent;
        if (link_bank(link) != walk_bank) {
            if (const uint32_t result =
                    read_write_inode(rdram, ctx, handle, page_buffer, InodeMode::read, link_bank(link)))
                return result;
            walk_bank = link_bank(link);
        }
        link = inode_entry(rdram, page_buffer, link_page(link));
    }
    return link == link_end ? ok : inconsistent;
}

uint32_t file_state(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t note_number, uint32_t state) {
    if (note_number >= note_count || (word(rdram, handle + handle_status) & status_initialised) == 0)
        return invalid;
    if (const uint32_t result = check_id(rdram, ctx, handle))
        return result;
    if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
        return result;
    const FrameScope frame(ctx, scratch_records + block_bytes);
    const uint32_t note = low(ctx->r29) + scratch_records;
    if (const uint32_t result = read_block(rdram, ctx, handle, note_block(rdram, handle, note_number), note))
        return result;
    if (half(rdram, note + note_publisher) == 0 || word(rdram, note + note_game_code) == 0)
        return invalid;
    uint32_t pages = 0;
    if (const uint32_t result = count_pages(rdram, ctx, handle, half(rdram, note + note_start_link), pages))
        return result;
    word(rdram, state + state_size) = pages * page_bytes;
    word(rdram, state + state_game_code) = word(rdram, note + note_game_code);
    half(rdram, state + state_publisher) = half(rdram, note + note_publisher);
    copy_bytes(rdram, state + state_extension, note + note_extension, 4);
    copy_bytes(rdram, state + state_name, note + note_name, 16);
    return query_status(rdram, ctx, handle);
}

} // namespace

} // namespace boot::pak

using namespace boot;

// a0 handle, a1 note number, a2 file state record.
extern "C" void pfs_osPfsFileState(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::file_state(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6)));
}
