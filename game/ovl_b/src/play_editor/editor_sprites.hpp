// The play editor's sprites made under an owner (func_8024D610): the image
// at its place, the flags word, the owner, and no flip of the draw toggle.
#pragma once

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b {

inline void set_owned_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float y, float z,
                                       uint32_t flags, uint32_t owner) {
    set_arguments(ctx, image, float_bits(x), float_bits(y), float_bits(z));
    set_stack_arguments(rdram, ctx, {flags, owner, 0});
}

// Shows a sprite the engine made; one it could not make has no byte to
// clear.
inline void show_made_sprite(uint8_t* rdram, uint32_t sprite, uint32_t hidden_byte) {
    if (sprite != 0)
        game_code::byte(rdram, sprite + hidden_byte) = 0;
}

} // namespace ovl_b
