// What the menus' translated functions share: the argument layouts of the
// engine calls they make with words on the stack.
#pragma once

#include "../game_code.hpp"

#include <saves/resumable.hpp>

#include <array>
#include <initializer_list>

namespace main_segment {

// Words a call takes from the caller's stack, from sp + offset on.
inline void set_stack_words(uint8_t* rdram, dideve_context* ctx, uint32_t offset,
                            std::initializer_list<uint32_t> values) {
    for (uint32_t value : values) {
        frame_word(rdram, ctx, offset) = value;
        offset += 4;
    }
}

// Process creation: a0 name, a1 id, a2 entry, a3 and sp+0x10..0x18 the
// four argument words. The caller's frame has room for the stack words.
inline void set_process_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t name, uint32_t id, uint32_t entry,
                                  std::array<uint32_t, 4> arguments) {
    set_arguments(ctx, name, id, entry, arguments[0]);
    set_stack_words(rdram, ctx, 0x10, {arguments[1], arguments[2], arguments[3]});
}

// An image sprite: a0 image id, a1-a3 x, y, z, sp+0x10 tag.
inline void set_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float y, float z,
                                 uint32_t tag) {
    set_arguments(ctx, image, float_bits(x), float_bits(y), float_bits(z));
    set_stack_words(rdram, ctx, 0x10, {tag});
}

// The smallest frame of a function that passes stack words: the four
// argument slots and four outgoing words.
inline constexpr uint32_t outgoing_area = 0x20;

// The float argument registers as the console passes them.
inline float f12(dideve_context* ctx) { return ctx->f12.fl; }
inline float f14(dideve_context* ctx) { return ctx->f14.fl; }

} // namespace main_segment
