// What the console library routines of the boot segment share beyond the
// segment's prelude: their arguments by position, floats as they travel in
// registers, 64-bit register pairs and scratch frames on the console stack.
#pragma once

#include "boot_code.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace boot {

// Argument `index` of the console calling convention: a0-a3, then the words
// of the caller's frame from sp+16.
inline uint32_t argument_word(uint8_t* rdram, const dideve_context* ctx, uint32_t index) {
    switch (index) {
    case 0:
        return low(ctx->r4);
    case 1:
        return low(ctx->r5);
    case 2:
        return low(ctx->r6);
    case 3:
        return low(ctx->r7);
    default:
        return word(rdram, low(ctx->r29) + stack_slot(static_cast<StackArgument>(index)));
    }
}

// A float argument that travels as its bit pattern in an integer register or
// a stack word (every float after a non-float first argument does).
inline float argument_float(uint8_t* rdram, const dideve_context* ctx, uint32_t index) {
    return std::bit_cast<float>(argument_word(rdram, ctx, index));
}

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

// A frame on the console stack for the scratch records and buffers of a
// routine that makes no resumable call; the stack pointer comes back when
// the routine returns, on every path.
class ScratchFrame {
public:
    ScratchFrame(dideve_context* ctx, uint32_t size) : ctx_(ctx), size_(size) { open_frame(ctx, size); }
    ~ScratchFrame() { close_frame(ctx_, size_); }
    ScratchFrame(const ScratchFrame&) = delete;
    ScratchFrame& operator=(const ScratchFrame&) = delete;

    // Console address of the frame byte at `offset` (the outgoing argument
    // words sit at stack_slot(fifth_argument) and up, the scratch records at
    // scratch_records).
    uint32_t at(uint32_t offset) const { return low(ctx_->r29) + offset; }

private:
    dideve_context* ctx_;
    uint32_t size_;
};

} // namespace boot
