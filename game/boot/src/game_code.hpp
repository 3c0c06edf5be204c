// What every translated function of the boot segment uses: the console-RAM
// accessors, the segment's names and small register-file helpers.
#pragma once

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <boot/neighbours.hpp>
#include <boot/runtime_calls.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

namespace boot {

using dideve::sign_extend;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// A register's 32-bit value.
inline uint32_t low(uint64_t value) { return static_cast<uint32_t>(value); }

// Lowers sp by `size` on entry; close_frame raises it again before returning.
inline void open_frame(dideve_context* ctx, uint32_t size) { ctx->r29 = sign_extend(low(ctx->r29) - size); }
inline void close_frame(dideve_context* ctx, uint32_t size) { ctx->r29 = sign_extend(low(ctx->r29) + size); }

// A word of the current frame.
inline uint32_t& frame_word(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, low(ctx->r29) + offset);
}

inline void set_arguments(dideve_context* ctx, uint32_t a0, uint32_t a1 = 0, uint32_t a2 = 0, uint32_t a3 = 0) {
    ctx->r4 = sign_extend(a0);
    ctx->r5 = sign_extend(a1);
    ctx->r6 = sign_extend(a2);
    ctx->r7 = sign_extend(a3);
}

inline void set_result(dideve_context* ctx, uint32_t value) { ctx->r2 = sign_extend(value); }

// The game's debug print of a message from its image, with one argument.
inline void print_game_message(uint8_t* rdram, dideve_context* ctx, uint32_t message, uint32_t argument = 0) {
    set_arguments(ctx, message, argument);
    quarn_debug_printf(rdram, ctx);
}

} // namespace boot
