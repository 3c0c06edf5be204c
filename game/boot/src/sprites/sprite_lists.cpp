// The per-frame sprite walks: a fixed render-state preamble, then every
// visible sprite of the lists, in list order, through sprite_draw.
#include "../library_code.hpp"
#include "sprite_layout.hpp"

#include <span>

using namespace boot;

namespace {

// The walkers' frame: the display-list pointer they append through, and the
// caller's head word it goes back to.
constexpr uint32_t walk_frame_size = 0x20;
constexpr uint32_t walk_pointer = 0x18;
constexpr uint32_t walk_head_word = 0x1C;

struct Command {
    uint32_t w0;
    uint32_t w1;
};

// Texturing on through tile 0; tile LOD, clamped detail, no perspective
// correction, point sampling, filtered conversion, no dithering, no LUT.
constexpr Command foreground_preamble[] = {
    {0xD7000802, 0},    {0xE3000F00, 0},    {0xE3000D01, 0},
    {0xE3000C00, 0},    {0xE3001201, 0},    {0xE3001402, 0xC00},
    {0xE3001801, 0xC0}, {0xE3001A01, 0x30}, {sprite::set_texture_lut, sprite::lut_none},
};

// The background has no scissor and no texture command of its own, and
// draws opaque surfaces in both cycles.
constexpr Command background_preamble[] = {
    {0xE3000F00, 0},
    {sprite::set_texture_lut, sprite::lut_none},
    {0xE3000D01, 0},
    {0xE3000C00, 0},
    {0xE3001201, 0},
    {0xE3001402, 0xC00},
    {sprite::set_other_mode_l_render, 0x0F0A4000},
    {0xE3001801, 0xC0},
    {0xE3001A01, 0x30},
};

// The whole screen, non-interlaced: (0, 0) to (511, 255) in 10.2.
constexpr Command full_scissor{0xED000000, 0x007FC3FC};

uint32_t pointer_word(dideve_context* ctx) { return low(ctx->r29) + walk_pointer; }

void begin_walk(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t head_word = low(ctx->r4);
    open_frame(ctx, walk_frame_size);
    frame_word(rdram, ctx, walk_pointer) = word(rdram, head_word);
    frame_word(rdram, ctx, walk_head_word) = head_word;
}

void append_all(uint8_t* rdram, dideve_context* ctx, std::span<const Command> commands) {
    for (const Command& command : commands)
        sprite::append(rdram, pointer_word(ctx), command.w0, command.w1);
}

// The first sprite of a walk emits every state it needs.
void reset_state(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, palette_mode) = 0;
    set_arguments(ctx, render_mode_state, 0, sprite_state_cache_size);
    func_800268B0(rdram, ctx);
}

// The next node is read after the sprite is drawn: a hook that changes the
// list during a draw takes effect at once.
void draw_list(uint8_t* rdram, dideve_context* ctx, uint32_t head) {
    for (uint32_t node = word(rdram, head); node != 0; node = word(rdram, node + sprite::node_next)) {
        if ((word(rdram, node + sprite::node_flags) & sprite::node_hidden) != 0)
            continue;
        set_arguments(ctx, pointer_word(ctx), node);
        sprite_draw(rdram, ctx);
    }
}

void end_walk(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, frame_word(rdram, ctx, walk_head_word)) = frame_word(rdram, ctx, walk_pointer);
    close_frame(ctx, walk_frame_size);
}

} // namespace

// a0 address of the display-list head word.
extern "C" void sprites_draw_fg(uint8_t* rdram, dideve_context* ctx) {
    begin_walk(rdram, ctx);
    sprite::append(rdram, pointer_word(ctx), sprite::pipe_sync, 0);
    quarn_gfx_scissor_reset();
    sprite::append(rdram, pointer_word(ctx), full_scissor.w0, full_scissor.w1);
    append_all(rdram, ctx, foreground_preamble);
    reset_state(rdram, ctx);
    draw_list(rdram, ctx, foreground_list_1);
    draw_list(rdram, ctx, foreground_list_2);
    end_walk(rdram, ctx);
}

// a0 address of the display-list head word.
extern "C" void sprites_draw_bg(uint8_t* rdram, dideve_context* ctx) {
    begin_walk(rdram, ctx);
    append_all(rdram, ctx, background_preamble);
    reset_state(rdram, ctx);
    draw_list(rdram, ctx, background_sprite_list);
    end_walk(rdram, ctx);
}
