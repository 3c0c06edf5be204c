// The copy of one play record, which the copy screen, the slot grid and the
// editor's menus make between the slots and the edit buffer.
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include "../ovl_b_code.hpp"

using namespace game_code;

namespace {

// The record goes over in blocks of four words, each block loaded whole
// before it is stored, then its last halfword; the game's loop does the same
// with unaligned loads and stores when an address is not word-aligned, so
// the bytes moved are the same either way, overlapping records included.
constexpr uint32_t block_size = 16;
constexpr uint32_t blocks_size = 272;
constexpr uint32_t tail_size = ovl_b::play_record::size - blocks_size;

void copy_block(uint8_t* rdram, uint32_t destination, uint32_t source, uint32_t count) {
    uint8_t block[block_size];
    for (uint32_t i = 0; i < count; ++i)
        block[i] = byte(rdram, source + i);
    for (uint32_t i = 0; i < count; ++i)
        byte(rdram, destination + i) = block[i];
}

} // namespace

// a0 = destination, a1 = source.
extern "C" void ovl_b_func_80307410(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t destination = low(ctx->r4);
    const uint32_t source = low(ctx->r5);
    for (uint32_t offset = 0; offset < blocks_size; offset += block_size)
        copy_block(rdram, destination + offset, source + offset, block_size);
    copy_block(rdram, destination + blocks_size, source + blocks_size, tail_size);
}
