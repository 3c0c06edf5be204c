// Motion-script commands that call game code: until it returns 1, or once
// with three arguments, noting whether it returned 0 and maybe jumping on
// that. The called functions may sleep; the script goes on where it was
// when they return.
#include "motion.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of a call command: the channel, the function and the operand the
// command needs afterwards (its first operand, or the jump address), kept
// across the call.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_channel = 0x18;
constexpr uint32_t frame_function = 0x1C;
constexpr uint32_t frame_operand = 0x20;

// What decoding the operand of the call-until-1 command leaves in a1 and a3.
constexpr uint32_t second_operand_byte = 1;
constexpr uint32_t decode_mask = 0xFF0000;

enum class Jump { none, on_nonzero, on_zero };

// Reads F, X, Y, Z (and the jump address) and sets the call's arguments:
// a0 = player, a1-a3 = X, Y, Z.
void prepare_tested_call(uint8_t* rdram, dideve_context* ctx, Jump jump) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const uint32_t function = read_word(rdram, channel);
    const uint32_t x = read_word(rdram, channel);
    const uint32_t y = read_word(rdram, channel);
    const uint32_t z = read_word(rdram, channel);
    const uint32_t address = jump == Jump::none ? 0 : read_word(rdram, channel);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_channel) = channel;
    frame_word(rdram, ctx, frame_function) = function;
    frame_word(rdram, ctx, frame_operand) = address;
    set_arguments(ctx, player, x, y, z);
}

// Bit 6 notes whether the call returned 0; a jump follows when asked.
void after_tested_call(uint8_t* rdram, dideve_context* ctx, Jump jump) {
    const uint32_t channel = frame_word(rdram, ctx, frame_channel);
    const bool returned_zero = low(ctx->r2) == 0;
    if (returned_zero)
        set_flags(rdram, channel, seq_flag::call_returned_zero);
    else
        clear_flags(rdram, channel, seq_flag::call_returned_zero);
    if ((jump == Jump::on_nonzero && !returned_zero) || (jump == Jump::on_zero && returned_zero))
        channel_word(rdram, channel, motion_channel::cursor) = frame_word(rdram, ctx, frame_operand);
    close_frame(ctx, frame_size);
}

} // namespace

// u32 F: calls F with a0 = player until it returns 1.
extern "C" void func_8027E434(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027E434, 0x8027E434) {
        {
            const uint32_t player = low(ctx->r4);
            const uint32_t channel = low(ctx->r5);
            const uint32_t operand = channel_word(rdram, channel, motion_channel::cursor);
            const uint32_t function = read_word(rdram, channel);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_channel) = channel;
            frame_word(rdram, ctx, frame_function) = function;
            frame_word(rdram, ctx, frame_operand) = operand;
            set_arguments(ctx, player, static_cast<uint32_t>(byte(rdram, operand + second_operand_byte)) << 16, operand,
                          decode_mask);
        }
        QUARN_CALL_INDIRECT(call, frame_word(rdram, ctx, frame_function));
        if (low(ctx->r2) != 1)
            repeat_command(rdram, frame_word(rdram, ctx, frame_channel), frame_word(rdram, ctx, frame_operand));
        close_frame(ctx, frame_size);
    }
}

// u32 F, X, Y, Z: calls F(player, X, Y, Z); bit 6 = it returned 0.
extern "C" void func_8027E4BC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027E4BC, 0x8027E4BC) {
        prepare_tested_call(rdram, ctx, Jump::none);
        QUARN_CALL_INDIRECT(call, frame_word(rdram, ctx, frame_function));
        after_tested_call(rdram, ctx, Jump::none);
    }
}

// u32 F, X, Y, Z, A: as the tested call, then jump to A on a nonzero result.
extern "C" void func_8028051C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8028051C, 0x8028051C) {
        prepare_tested_call(rdram, ctx, Jump::on_nonzero);
        QUARN_CALL_INDIRECT(call, frame_word(rdram, ctx, frame_function));
        after_tested_call(rdram, ctx, Jump::on_nonzero);
    }
}

// u32 F, X, Y, Z, A: as the tested call, then jump to A on a zero result.
extern "C" void func_80280590(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80280590, 0x80280590) {
        prepare_tested_call(rdram, ctx, Jump::on_zero);
        QUARN_CALL_INDIRECT(call, frame_word(rdram, ctx, frame_function));
        after_tested_call(rdram, ctx, Jump::on_zero);
    }
}
