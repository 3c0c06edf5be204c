// Motion-script commands that set the channel's animation and step through
// its frames.
#include "motion.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the stepping commands: the player, the channel and the first
// operand (or the frame steps still to do), kept across the steps.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_player = 0x18;
constexpr uint32_t frame_channel = 0x1C;
constexpr uint32_t frame_operand = 0x20;

constexpr uint32_t anim_number_mask = 0xFFFF;
constexpr int32_t random_count = -1;

void open_step_frame(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t channel, uint32_t operand) {
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_player) = player;
    frame_word(rdram, ctx, frame_channel) = channel;
    frame_word(rdram, ctx, frame_operand) = operand;
}

// The stepping command runs again on the channel's next run, after the hold
// its frame step set.
void step_again(uint8_t* rdram, dideve_context* ctx) {
    channel_word(rdram, frame_word(rdram, ctx, frame_channel), motion_channel::cursor) =
        frame_word(rdram, ctx, frame_operand) - 1;
    close_frame(ctx, frame_size);
}

// The frames to advance: n, or for n = -1 the operands r and b give
// b + a random number below r.
int32_t frames_to_advance(uint8_t* rdram, dideve_context* ctx, uint32_t channel) {
    const int32_t count = read_signed_byte(rdram, channel);
    if (count != random_count)
        return count;
    const int32_t range = read_signed_byte(rdram, channel);
    const int32_t base = read_signed_byte(rdram, channel);
    set_arguments(ctx, static_cast<uint32_t>(range));
    rand_mod(rdram, ctx);
    return base + as_signed(low(ctx->r2));
}

} // namespace

// u32 (low half the animation): the channel's animation, kept or restarted
// by a2. Reached through the command table a2 is the command byte, so only
// command 0x00 restarts.
extern "C" void func_8027E0E8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027E0E8, 0x8027E0E8) {
        {
            const uint32_t anim = read_word(rdram, low(ctx->r5)) & anim_number_mask;
            ctx->r7 = anim;
        }
        QUARN_CALL(set, func_8027E11C);
    }
}

// u32 (low half the animation): the channel's animation with restart.
extern "C" void func_8027E0CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027E0CC, 0x8027E0CC) {
        ctx->r6 = 0;
        QUARN_CALL(restart, func_8027E0E8);
    }
}

// s8 n (-1: s8 r, s8 b for b + a random number below r): n frames on with
// hold 0, so the script goes on at once. Each step moves the player by its
// part of the root track.
extern "C" void func_8027E2CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027E2CC, 0x8027E2CC) {
        {
            const uint32_t player = low(ctx->r4);
            const uint32_t channel = low(ctx->r5);
            const int32_t count = frames_to_advance(rdram, ctx, channel);
            // A plain animation jumps to the frame before the last and steps
            // once; a delta animation must apply every frame's values.
            int32_t steps = count;
            if (!is_delta(rdram, channel)) {
                channel_word(rdram, channel, motion_channel::frame) += static_cast<uint32_t>(count - 1);
                steps = 1;
            }
            open_step_frame(rdram, ctx, player, channel, static_cast<uint32_t>(steps));
        }
        while (as_signed(frame_word(rdram, ctx, frame_operand)) > 0) {
            frame_word(rdram, ctx, frame_operand) -= 1;
            set_arguments(ctx, frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_channel), 0);
            QUARN_CALL(step, func_8027CE10);
        }
        close_frame(ctx, frame_size);
    }
}

// s8 h: the rest of the animation, h ticks per frame; on the last frame the
// script goes on.
extern "C" void func_8027EC48(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027EC48, 0x8027EC48) {
        {
            const uint32_t channel = low(ctx->r5);
            const uint32_t operand = channel_word(rdram, channel, motion_channel::cursor);
            const int32_t hold = read_signed_byte(rdram, channel);
            if (channel_int(rdram, channel, motion_channel::frame) >= frame_count(rdram, channel) - 1)
                return;
            open_step_frame(rdram, ctx, low(ctx->r4), channel, operand);
            set_arguments(ctx, frame_word(rdram, ctx, frame_player), channel, static_cast<uint32_t>(hold));
        }
        QUARN_CALL(step, func_8027CE10);
        step_again(rdram, ctx);
    }
}

// u8 k, s8 h: frames up to k, h ticks per frame; from frame k on the script
// goes on.
extern "C" void func_8027F240(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027F240, 0x8027F240) {
        {
            const uint32_t channel = low(ctx->r5);
            const uint32_t operand = channel_word(rdram, channel, motion_channel::cursor);
            const auto last = static_cast<int32_t>(read_byte(rdram, channel));
            const int32_t hold = read_signed_byte(rdram, channel);
            if (channel_int(rdram, channel, motion_channel::frame) >= last)
                return;
            open_step_frame(rdram, ctx, low(ctx->r4), channel, operand);
            set_arguments(ctx, frame_word(rdram, ctx, frame_player), channel, static_cast<uint32_t>(hold));
        }
        QUARN_CALL(step, func_8027CE10);
        step_again(rdram, ctx);
    }
}
