// Reading and writing a bank's inode page: eight blocks, written to the
// primary page and its mirror, checked on reading by the check byte (entry
// 0's low byte), with the mirror as the fallback. The page last read or
// written stays in the inode cache until a status query empties it.
#include "pak_routines.hpp"

#include "../clib/clib.hpp"

#include <boot/console_library_names.hpp>

namespace boot::pak {

namespace {

constexpr uint32_t check_byte = 1;

uint8_t check_sum(uint8_t* rdram, uint32_t handle, uint32_t page_buffer, uint32_t bank) {
    uint32_t sum = 0;
    for (uint32_t i = 2 * first_page_of_bank(rdram, handle, bank); i < page_bytes; ++i)
        sum += byte(rdram, page_buffer + i);
    return static_cast<uint8_t>(sum);
}

bool check_byte_matches(uint8_t* rdram, uint32_t handle, uint32_t page_buffer, uint32_t bank) {
    return check_sum(rdram, handle, page_buffer, bank) == byte(rdram, page_buffer + check_byte);
}

uint32_t primary_block(uint8_t* rdram, uint32_t handle, uint32_t bank, uint32_t block) {
    return word(rdram, handle + handle_inode_start) + page_blocks * bank + block;
}

uint32_t mirror_block(uint8_t* rdram, uint32_t handle, uint32_t bank, uint32_t block) {
    return word(rdram, handle + handle_mirror_start) + page_blocks * bank + block;
}

} // namespace

uint32_t read_write_inode(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t page_buffer, InodeMode mode,
                          uint32_t bank) {
    const uint32_t channel = word(rdram, handle + handle_channel);
    if (mode == InodeMode::read && byte(rdram, inode_cache_bank) == bank &&
        word(rdram, inode_cache_channel) == channel) {
        copy_bytes(rdram, page_buffer, inode_cache, page_bytes);
        return ok;
    }
    if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
        return result;
    if (mode == InodeMode::write)
        byte(rdram, page_buffer + check_byte) = check_sum(rdram, handle, page_buffer, bank);
    for (uint32_t j = 0; j < page_blocks; ++j) {
        const uint32_t block_buffer = page_buffer + block_bytes * j;
        uint32_t result = ok;
        if (mode == InodeMode::write) {
            write_block(rdram, ctx, handle, primary_block(rdram, handle, bank, j), block_buffer);
            result = write_block(rdram, ctx, handle, mirror_block(rdram, handle, bank, j), block_buffer);
        } else {
            result = read_block(rdram, ctx, handle, primary_block(rdram, handle, bank, j), block_buffer);
        }
        if (result != ok)
            return result;
    }
    if (mode == InodeMode::read && !check_byte_matches(rdram, handle, page_buffer, bank)) {
        for (uint32_t j = 0; j < page_blocks; ++j)
            read_block(rdram, ctx, handle, mirror_block(rdram, handle, bank, j), page_buffer + block_bytes * j);
        if (!check_byte_matches(rdram, handle, page_buffer, bank))
            return inconsistent;
        for (uint32_t j = 0; j < page_blocks; ++j)
            write_block(rdram, ctx, handle, primary_block(rdram, handle, bank, j), page_buffer + block_bytes * j);
    }
    byte(rdram, inode_cache_bank) = static_cast<uint8_t>(bank);
    copy_bytes(rdram, inode_cache, page_buffer, page_bytes);
    word(rdram, inode_cache_channel) = channel;
    return ok;
}

} // namespace boot::pak

// a0 handle, a1 page buffer, a2 mode (0 read, 1 write), a3 bank.
extern "C" void pfs__osPfsRWInode(uint8_t* rdram, dideve_context* ctx) {
    using namespace boot;
    set_result(ctx, pak::read_write_inode(rdram, ctx, low(ctx->r4), low(ctx->r5),
                                          static_cast<pak::InodeMode>(low(ctx->r6) & 0xFF), low(ctx->r7) & 0xFF));
}
