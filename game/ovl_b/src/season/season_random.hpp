// The season simulation's draws from the game's one random generator: the
// C library's rand and the engine's rand_mod. Each draw is one call, made
// where the caller names it, so the draws keep their order.
#pragma once

#include "season_code.hpp"

namespace ovl_b {

// rand % n, the C remainder of a rand value (0 to 32767).
inline int32_t rand_below(uint8_t* rdram, dideve_context* ctx, int32_t n) {
    return as_signed(call_with(rdram, ctx, rand_dideve)) % n;
}
inline int32_t rand_mod_below(uint8_t* rdram, dideve_context* ctx, uint32_t n) {
    return as_signed(call_with(rdram, ctx, rand_mod, n));
}

// Words of one side of a statistics block.
inline uint32_t side_record(uint32_t block, uint32_t side) { return block + side_stats::size * side; }
inline void add_to(uint8_t* rdram, uint32_t address, int32_t amount) {
    word(rdram, address) = static_cast<uint32_t>(wrapping_add(as_signed(word(rdram, address)), amount));
}
inline int32_t signed_word(uint8_t* rdram, uint32_t address) { return as_signed(word(rdram, address)); }

} // namespace ovl_b
