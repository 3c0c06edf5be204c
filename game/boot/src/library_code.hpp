// What the console library routines of the boot segment share beyond the
// segment's prelude: 64-bit register pairs and where a scratch frame's own
// records begin (the frame itself is the shared helpers' FrameScope).
#pragma once

#include "boot_code.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace boot {

// 64-bit integers in register pairs, high word in the first register.
inline uint64_t register_pair(uint64_t high, uint64_t low_word) {
    return (static_cast<uint64_t>(low(high)) << 32) | low(low_word);
}
inline void set_result_pair(dideve_context* ctx, uint64_t value) {
    ctx->r2 = sign_extend(static_cast<uint32_t>(value >> 32));
    ctx->r3 = sign_extend(static_cast<uint32_t>(value));
}

// Where a scratch frame's own records and buffers begin: above the home
// slots of the four register arguments and two outgoing words.
inline constexpr uint32_t scratch_records = stack_slot(seventh_argument);

} // namespace boot
