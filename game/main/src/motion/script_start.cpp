// Starting motion scripts on a player's channels, and the per-frame tick
// that runs them. A started script runs its first bytes at once, and the
// player is marked so that the match's update does not tick him again in
// the same frame.
#include "motion.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of a start and of the per-frame tick: the player.
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_player = 0x18;

// A start keeps the channel's modes but drops a blend in progress.
constexpr uint32_t kept_on_start = seq_flag::modes & ~seq_flag::blending;
// Scripts that channel B may run follow this byte.
constexpr uint8_t channel_b_script_marker = 0x80;

uint32_t channel_a(uint32_t player) { return player + player::channel_a; }
uint32_t channel_b(uint32_t player) { return player + player::channel_b; }

// The script's first bytes run in the tick that follows, since its wait
// counts down from 1 to 0 there.
void start_script(uint8_t* rdram, uint32_t channel, uint32_t script) {
    channel_word(rdram, channel, motion_channel::wait) = 1;
    channel_word(rdram, channel, motion_channel::script_start) = script;
    channel_word(rdram, channel, motion_channel::cursor) = script;
    channel_word(rdram, channel, motion_channel::seq_flags) &= kept_on_start;
}

void open_start_frame(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t channel) {
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_player) = player;
    set_arguments(ctx, player, channel);
}

void mark_ticked(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, frame_word(rdram, ctx, frame_player) + player::flags) |= player::flag_motion_ticked;
    close_frame(ctx, frame_size);
}

} // namespace

// a0 player, a1 script: channel A runs it, channel B stops.
extern "C" void func_8027CB0C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027CB0C, 0x8027CB0C) {
        {
            const uint32_t player = low(ctx->r4);
            start_script(rdram, channel_a(player), low(ctx->r5));
            channel_word(rdram, channel_b(player), motion_channel::seq_flags) &= seq_flag::modes;
            open_start_frame(rdram, ctx, player, channel_a(player));
        }
        QUARN_CALL(tick, func_8027CCE0);
        mark_ticked(rdram, ctx);
    }
}

// a0 player, a1 script: channel A runs it, channel B goes on as it was.
extern "C" void func_8027CB98(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027CB98, 0x8027CB98) {
        {
            const uint32_t player = low(ctx->r4);
            start_script(rdram, channel_a(player), low(ctx->r5));
            open_start_frame(rdram, ctx, player, channel_a(player));
        }
        QUARN_CALL(tick, func_8027CCE0);
        mark_ticked(rdram, ctx);
    }
}

// a0 player, a1 script: channel B runs it, if B is running and the script is
// one for B. The start clears B's running bit too, so B runs on later
// frames only once its script or the match sets the bit again.
extern "C" void func_8027CC10(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027CC10, 0x8027CC10) {
        {
            const uint32_t player = low(ctx->r4);
            const uint32_t script = low(ctx->r5);
            if (byte(rdram, script - 1) != channel_b_script_marker ||
                !has_flags(rdram, channel_b(player), seq_flag::b_runs))
                return;
            start_script(rdram, channel_b(player), script);
            open_start_frame(rdram, ctx, player, channel_b(player));
        }
        QUARN_CALL(tick, func_8027CCE0);
        mark_ticked(rdram, ctx);
    }
}

// a0 player: channel A, then channel B while it runs (as A left it).
extern "C" void func_8027CCA0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027CCA0, 0x8027CCA0) {
        open_start_frame(rdram, ctx, low(ctx->r4), channel_a(low(ctx->r4)));
        QUARN_CALL(channel_a, func_8027CCE0);
        if (has_flags(rdram, channel_b(frame_word(rdram, ctx, frame_player)), seq_flag::b_runs)) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_player), channel_b(frame_word(rdram, ctx, frame_player)));
            QUARN_CALL(channel_b, func_8027CCE0);
        }
        close_frame(ctx, frame_size);
    }
}
