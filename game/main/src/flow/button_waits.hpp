// What the button waits share: the held byte of a port and the ports taking
// part.
#pragma once

#include "../main_code.hpp"

namespace main_segment {

// The three buttons the waits accept, and the fourth.
inline constexpr uint32_t accepted_buttons = 0x70;
inline constexpr uint32_t button_nibble = 0xF0;

inline uint32_t held_byte(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    func_80276ED8(rdram, ctx);
    return (low(ctx->r2) >> (8 * port)) & 0xFF;
}

inline bool port_takes_part(uint8_t* rdram, uint32_t port) { return ((word(rdram, human_slots) >> port) & 1) != 0; }

// True when one of `ports` (a bit a port) takes part and holds one of the
// accepted buttons.
inline bool accepted_button_held(uint8_t* rdram, dideve_context* ctx, uint32_t ports) {
    for (uint32_t port = 0; port < 4; ++port) {
        if (((ports >> port) & 1) != 0 && port_takes_part(rdram, port) &&
            (held_byte(rdram, ctx, port) & accepted_buttons) != 0)
            return true;
    }
    return false;
}

} // namespace main_segment
