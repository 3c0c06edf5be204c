// One tick of a motion channel: its wait counts down by the frame's time
// step; when it runs out, a blend or timed playback in progress steps, and
// then script bytes run until one of them makes the channel wait or halt.
#include "motion.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the tick: the player, the channel and what the last script byte
// asked for, kept across every step and command.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_player = 0x18;
constexpr uint32_t frame_channel = 0x1C;
constexpr uint32_t frame_action = 0x20;

enum Action : uint32_t { frame_step_action, command_action, halt_action };

// Bytes 1 to 127 are frame steps with that hold; the others name commands.
constexpr int32_t longest_hold = 127;
constexpr uint32_t command_mask = 0x7F;

// A wait shorter than one frame's step still lasts a whole frame, and the
// counter never jumps from a positive value below zero.
bool counted_down(uint8_t* rdram, uint32_t channel) {
    uint32_t& wait = channel_word(rdram, channel, motion_channel::wait);
    const uint32_t step = word(rdram, frame_step);
    wait -= as_signed(wait) < as_signed(step) ? 1 : step;
    return wait == 0;
}

bool runs_on(uint8_t* rdram, uint32_t channel) {
    return channel_word(rdram, channel, motion_channel::wait) == 0 && !has_flags(rdram, channel, seq_flag::halted);
}

uint32_t handler_of(uint8_t* rdram, uint32_t command) {
    return word(rdram, command_table + 4 * (command & command_mask));
}

// Reads the next script byte and sets the arguments of what it asks for: a
// frame step gets its hold in a2, a command handler its byte sign-extended.
Action next_byte(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t channel) {
    if (!in_console_ram(channel_word(rdram, channel, motion_channel::cursor)))
        return halt_action;
    const int32_t value = read_signed_byte(rdram, channel);
    set_arguments(ctx, player, channel, static_cast<uint32_t>(value));
    if (value >= 1 && value <= longest_hold)
        return frame_step_action;
    return handler_of(rdram, static_cast<uint32_t>(value)) != 0 ? command_action : halt_action;
}

} // namespace

// a0 player, a1 channel. A command byte without a handler, or a script that
// leads out of console RAM, stops the thread for good.
extern "C" void func_8027CCE0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027CCE0, 0x8027CCE0) {
        {
            const uint32_t channel = low(ctx->r5);
            if (has_flags(rdram, channel, seq_flag::halted) || !counted_down(rdram, channel))
                return;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = low(ctx->r4);
            frame_word(rdram, ctx, frame_channel) = channel;
        }
        if (has_flags(rdram, frame_word(rdram, ctx, frame_channel), seq_flag::blending)) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_channel));
            QUARN_CALL(blend_step, func_8027D2B0);
        }
        if (has_flags(rdram, frame_word(rdram, ctx, frame_channel), seq_flag::timed)) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_channel));
            func_8027D56C(rdram, ctx);
        }
        while (runs_on(rdram, frame_word(rdram, ctx, frame_channel))) {
            frame_word(rdram, ctx, frame_action) =
                next_byte(rdram, ctx, frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_channel));
            if (frame_word(rdram, ctx, frame_action) == frame_step_action) {
                QUARN_CALL(frame_step, func_8027CE10);
                continue;
            }
            if (frame_word(rdram, ctx, frame_action) == halt_action) {
                QUARN_BLOCK(halt, halt_for_good);
            }
            QUARN_CALL_INDIRECT(command, handler_of(rdram, low(ctx->r6)));
        }
        close_frame(ctx, frame_size);
    }
}
