// Finding a loaded sound bank by the name it is listed under.
#pragma once

#include "main_code.hpp"

namespace main_segment {

// What callers get back when a bank is not loaded, is loaded already, has
// no room or passes the load's limits.
inline constexpr uint32_t sound_refused = 0xEEEE;

// The record listed under `name` (C library string compare), or 0.
inline uint32_t find_bank(uint8_t* rdram, dideve_context* ctx, uint32_t name) {
    for (uint32_t at = word(rdram, sound_banks); at != 0; at = word(rdram, at + sound_bank::next)) {
        set_arguments(ctx, at + sound_bank::name, name);
        func_80026E20(rdram, ctx);
        if (low(ctx->r2) == 0)
            return at;
    }
    return 0;
}

} // namespace main_segment
