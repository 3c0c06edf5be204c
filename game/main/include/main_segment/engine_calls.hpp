// The argument layouts of the main segment's engine calls that every screen
// makes, in this segment and in the overlays: the caller's frame has room for
// the stack arguments (`game_code::outgoing_area` at least).
#pragma once

#include <main_segment/functions.hpp>

#include <game_code.hpp>

#include <array>
#include <cstdint>

namespace main_segment {

// Process creation (func_802740D4, func_80274118, func_80274160): a0 name,
// a1 id, a2 entry, a3 and the fifth to seventh arguments the four argument
// words.
inline void set_process_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t name, uint32_t id, uint32_t entry,
                                  std::array<uint32_t, 4> arguments) {
    game_code::set_arguments(ctx, name, id, entry, arguments[0]);
    game_code::set_stack_arguments(rdram, ctx, {arguments[1], arguments[2], arguments[3]});
}

// An image sprite (func_8027785C): a0 image id, a1-a3 x, y, z, the fifth
// argument its tag.
inline void set_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float y, float z,
                                 uint32_t tag) {
    using game_code::float_bits;
    game_code::set_arguments(ctx, image, float_bits(x), float_bits(y), float_bits(z));
    game_code::set_stack_arguments(rdram, ctx, {tag});
}

// A framed panel (func_80266560): a0 its tile flags, a1 width, a2 height, a3
// x, then y, z and the owner id on the stack.
inline void set_panel_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t flags, uint32_t width, uint32_t height,
                                float x, float y, float z, uint32_t owner) {
    using game_code::float_bits;
    game_code::set_arguments(ctx, flags, width, height, float_bits(x));
    game_code::set_stack_arguments(rdram, ctx, {float_bits(y), float_bits(z), owner});
}

// A sound cue (func_8027BF6C): a0 the bank's name, a1 cue, a2 volume, a3 pan,
// the fifth argument its control word.
inline void set_cue_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t bank, uint32_t cue, uint32_t volume,
                              uint32_t pan, uint32_t control) {
    game_code::set_arguments(ctx, bank, cue, volume, pan);
    game_code::set_stack_arguments(rdram, ctx, {control});
}

// The place of the next texts (func_80279670), in the font and owner chosen
// last.
inline void set_text_place(uint8_t* rdram, dideve_context* ctx, int32_t x, int32_t y, float z) {
    game_code::call_with(rdram, ctx, func_80279670, static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                         game_code::float_bits(z));
}

// Font, owner and place of the next texts (func_802796A4, func_80279748,
// func_80279670).
inline void set_text(uint8_t* rdram, dideve_context* ctx, uint32_t font, uint32_t owner, int32_t x, int32_t y,
                     float z) {
    game_code::call_with(rdram, ctx, func_802796A4, font);
    game_code::call_with(rdram, ctx, func_80279748, owner);
    set_text_place(rdram, ctx, x, y, z);
}

} // namespace main_segment
