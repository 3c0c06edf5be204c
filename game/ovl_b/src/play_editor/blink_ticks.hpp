// The two tick counts a blinking process of the play panel is given in the
// last of its four words, each halved before it sleeps.
#pragma once

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b {

inline constexpr uint32_t blink_argument_ticks = 12;

// The low halfword's wait, then the high halfword's; halved by an
// arithmetic shift, as the game does.
inline uint32_t blink_wait(uint8_t* rdram, uint32_t arguments, uint32_t phase) {
    const uint32_t ticks = game_code::word(rdram, arguments + blink_argument_ticks);
    const int16_t count = static_cast<int16_t>(phase == 0 ? ticks & 0xFFFF : ticks >> 16);
    return static_cast<uint32_t>(static_cast<int32_t>(count) >> 1);
}

} // namespace ovl_b
