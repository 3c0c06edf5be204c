// Motion-script commands that set words of the player and the channel, and
// the one that plays a sound cue.
#include "motion.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the cue: the cue's fifth argument at sp+0x10.
constexpr uint32_t cue_frame_size = 0x18;
constexpr uint32_t cue_priority = 0x10;

} // namespace

extern "C" {

// s8 v: the motion state.
void func_8027E5F8(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, low(ctx->r4) + player::state) = static_cast<uint32_t>(read_signed_byte(rdram, low(ctx->r5)));
}

// u32 M: player flags set.
void func_8027E618(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, low(ctx->r4) + player::flags) |= read_word(rdram, low(ctx->r5));
}

// u32 M: player flags cleared.
void func_8027E66C(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, low(ctx->r4) + player::flags) &= ~read_word(rdram, low(ctx->r5));
}

// u32 N, u32 F: the blend steps and frame that blends take by default.
void func_8027FA60(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    channel_word(rdram, channel, motion_channel::default_blend_steps) = read_word(rdram, channel);
    channel_word(rdram, channel, motion_channel::default_blend_frame) = read_word(rdram, channel);
    set_flags(rdram, channel, seq_flag::blend_defaults);
}

} // extern "C"

// u32 bank name, cue, volume, pan, priority: plays the cue.
extern "C" void func_8027F294(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027F294, 0x8027F294) {
        {
            const uint32_t channel = low(ctx->r5);
            const uint32_t bank = read_word(rdram, channel);
            const uint32_t cue = read_word(rdram, channel);
            const uint32_t volume = read_word(rdram, channel);
            const uint32_t pan = read_word(rdram, channel);
            const uint32_t priority = read_word(rdram, channel);
            open_frame(ctx, cue_frame_size);
            frame_word(rdram, ctx, cue_priority) = priority;
            set_arguments(ctx, bank, cue, volume, pan);
        }
        QUARN_CALL(cue, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}
