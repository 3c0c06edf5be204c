// Register-file helpers that every translated game function uses: 32-bit
// register values, the function's frame on the console stack, arguments and
// results.
#pragma once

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

// Arguments after a3 travel on the stack: argument n (from 4 on) is the word
// at sp + 4n of the caller. A function puts the ones it passes into its own
// frame with stack_argument, and reads the ones it was given, above its open
// frame, with caller_argument.
inline uint32_t& stack_argument(uint8_t* rdram, dideve_context* ctx, uint32_t n) {
    return frame_word(rdram, ctx, 4 * n);
}
inline uint32_t& caller_argument(uint8_t* rdram, dideve_context* ctx, uint32_t frame_size, uint32_t n) {
    return frame_word(rdram, ctx, frame_size + 4 * n);
}

} // namespace boot
