// The frame step: the channel shows the next frame of its animation, holds
// it for a number of ticks, and the player moves by what the frame adds to
// the root track.
#include "motion.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// The next frame must lie within the animation; a step past its last frame
// (or before its first, which only bad script data reaches) is fatal.
bool advance_frame(uint8_t* rdram, uint32_t channel) {
    uint32_t& frame = channel_word(rdram, channel, motion_channel::frame);
    frame += 1;
    return as_signed(frame) >= 0 && as_signed(frame) < frame_count(rdram, channel);
}

} // namespace

// a0 player, a1 channel, a2 hold in ticks.
extern "C" void func_8027CE10(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027CE10, 0x8027CE10) {
        if (!advance_frame(rdram, low(ctx->r5))) {
            QUARN_BLOCK(halt, halt_for_good);
        }
        const uint32_t player = low(ctx->r4);
        const uint32_t channel = low(ctx->r5);
        const int32_t frame = channel_int(rdram, channel, motion_channel::frame);
        if (!is_delta(rdram, channel)) {
            channel_word(rdram, channel, motion_channel::pose) = frame_pose(rdram, channel, frame);
        } else {
            const uint32_t values = channel_word(rdram, channel, motion_channel::work_pose);
            add_frame_deltas(rdram, channel, frame, values, values);
        }
        channel_word(rdram, channel, motion_channel::wait) = low(ctx->r6);
        const Root root = scaled(root_entry(rdram, channel, frame), player_float(rdram, player, player::body_scale));
        root_step(rdram, ctx, player, channel, root, root.y);
    }
}
