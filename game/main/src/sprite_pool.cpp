// The pool of sprite nodes: cells of a node and its record come 16 to a heap
// block and are never given back, so creating and deleting sprites every
// frame costs no heap traffic.
#include "sprite_lists.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t free_frame_size = 0x18;
constexpr uint32_t free_s0 = 0x10;

void cut_cells(uint8_t* rdram, uint32_t block) {
    list_chain(rdram, sprite_free_nodes, block, sprite_node::cells_per_block, sprite_node::cell_size);
    for (uint32_t i = 0; i < sprite_node::cells_per_block; ++i)
        word(rdram, block + i * sprite_node::cell_size + sprite_node::record) = 0;
}

// The heap block a sprite owns as its data word, or 0.
uint32_t owned_data(uint8_t* rdram, uint32_t record) {
    return (word(rdram, record + sprite::flags) & sprite::owns_data) != 0 ? word(rdram, record + sprite::data) : 0;
}

} // namespace

// v0 = the first pool node with its record address set, still in the pool,
// or 0 when the heap is exhausted.
extern "C" void func_802776EC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802776EC, 0x802776EC) {
        if (word(rdram, sprite_free_nodes) == 0) {
            set_arguments(ctx, sprite_node::cells_per_block * sprite_node::cell_size);
            QUARN_CALL(block, malloc_dideve);
            if (low(ctx->r2) == 0)
                return;
            cut_cells(rdram, low(ctx->r2));
        }
        const uint32_t node = word(rdram, sprite_free_nodes);
        word(rdram, node + sprite_node::record) = node + sprite_node::size;
        set_result(ctx, node);
    }
}

extern "C" void func_80278B7C(uint8_t* rdram, dideve_context*) {
    for (uint32_t matrix = 0; matrix < sprite_matrix_count; ++matrix) {
        for (uint32_t element = 0; element < 16; ++element)
            single(rdram, sprite_matrices + 64 * matrix + 4 * element) = element % 5 == 0 ? 1.0f : 0.0f;
    }
    word(rdram, boot::foreground_list_1) = 0;
    word(rdram, boot::foreground_list_2) = 0;
    word(rdram, sprite_free_nodes) = 0;
}

// a0 list head address, a1 node: v0 = 1 when the node was in that list and
// is unlinked now.
extern "C" void func_80277CEC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t list = low(ctx->r4);
    const uint32_t node = low(ctx->r5);
    if (!list_contains(rdram, list, node)) {
        set_result(ctx, 0);
        return;
    }
    list_unlink(rdram, list, node);
    set_result(ctx, 1);
}

// a0 an unlinked node: its owned data block goes back to the heap, the node
// to the pool, and the sprite's image reference is dropped.
extern "C" void func_80277D6C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80277D6C, 0x80277D6C) {
        open_frame(ctx, free_frame_size);
        frame_word(rdram, ctx, free_s0) = low((ctx->r16));
        ctx->r16 = ctx->r4;
        if (owned_data(rdram, node_record(rdram, s0(ctx))) != 0) {
            set_arguments(ctx, owned_data(rdram, node_record(rdram, s0(ctx))));
            QUARN_CALL(free_data, func_8027C8C0);
        }
        return_pool_node(rdram, s0(ctx));
        set_arguments(ctx, word(rdram, node_record(rdram, s0(ctx)) + sprite::image));
        if (low(ctx->r4) != 0)
            func_80275F34(rdram, ctx);
        ctx->r16 = sign_extend(frame_word(rdram, ctx, free_s0));
        close_frame(ctx, free_frame_size);
    }
}

extern "C" void func_8027C8C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027C8C0, 0x8027C8C0) { QUARN_CALL(release, func_80002AB0); }
}
