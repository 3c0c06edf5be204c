// What the flow's start-up routines share.
#pragma once

#include "../game_code.hpp"

namespace main_segment {

// The owner id of the backdrops and message screens of the start-up.
inline constexpr uint32_t backdrop_owner = 0x4E42;

// The arguments of a process creation: name, group, entry and the four
// argument words, the last three on the stack from sp+0x10.
inline void process_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t name, uint32_t group, uint32_t entry,
                              uint32_t first = 0, uint32_t second = 0) {
    set_arguments(ctx, name, group, entry, first);
    frame_word(rdram, ctx, 0x10) = second;
    frame_word(rdram, ctx, 0x14) = 0;
    frame_word(rdram, ctx, 0x18) = 0;
}

} // namespace main_segment
