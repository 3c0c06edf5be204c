// Timed playback: the remaining frames of the channel's animation spread
// over a chosen time (such as the time until the player lands), a
// fractional frame position advancing each step and the pose interpolated
// between neighbouring frames.
#include "motion.hpp"

#include <main_segment/names.hpp>

#include <algorithm>
#include <cmath>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the step: the next frame of a delta animation, built beside the
// running values (room for 16 joints).
constexpr uint32_t step_frame_size = 0x120;
constexpr uint32_t step_next_values = 0x18;

constexpr int32_t over_remaining_frames = -2;
constexpr int32_t until_landing = -1;
constexpr float rounding = 0.5f;
// Positions keep four decimals.
constexpr float position_scale = 10000.0f;
constexpr float position_unit = 0.0001f;
// Steps are logic frames; the console's division traps on a zero step here.

void start_playback(uint8_t* rdram, uint32_t channel, int32_t frames, int32_t steps, uint32_t pose_field) {
    channel_word(rdram, channel, motion_channel::frame_rate) =
        float_bits(static_cast<float>(frames) / static_cast<float>(steps));
    channel_word(rdram, channel, motion_channel::step_total) = static_cast<uint32_t>(steps);
    channel_word(rdram, channel, motion_channel::frame_pos) =
        float_bits(static_cast<float>(channel_int(rdram, channel, motion_channel::frame)));
    channel_word(rdram, channel, motion_channel::step_count) = 0;
    set_flags(rdram, channel, seq_flag::timed);
    channel_word(rdram, channel, motion_channel::pose) = channel_word(rdram, channel, pose_field);
}

// The first step runs at once; then the script waits for the next frame.
void first_step(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t channel) {
    set_arguments(ctx, player, channel);
    func_8027D56C(rdram, ctx);
    channel_word(rdram, channel, motion_channel::wait) = 1;
}

float channel_float(uint8_t* rdram, uint32_t channel, uint32_t field) { return read_float(rdram, channel + field); }

// The last step: the channel stands on the frame nearest the position and
// the script goes on in the same tick. No root motion.
void end_playback(uint8_t* rdram, uint32_t channel) {
    clear_flags(rdram, channel, seq_flag::timed);
    const int32_t old = channel_int(rdram, channel, motion_channel::frame);
    const int32_t frame = truncate_to_word(channel_float(rdram, channel, motion_channel::frame_pos) + rounding);
    channel_word(rdram, channel, motion_channel::frame) = static_cast<uint32_t>(frame);
    if (is_delta(rdram, channel)) {
        bring_deltas_forward(rdram, channel, old, frame);
        channel_word(rdram, channel, motion_channel::pose) = channel_word(rdram, channel, motion_channel::work_pose);
    } else {
        channel_word(rdram, channel, motion_channel::pose) = frame_pose(rdram, channel, frame);
    }
    channel_word(rdram, channel, motion_channel::wait) = 0;
}

} // namespace

// Operands: s8 frames to advance and s8 ticks (-1: until the player, or the
// earlier of two tied players, lands); or -2 and a float k: every remaining
// frame, k ticks per frame.
extern "C" void func_8027EDA8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const int32_t frame = channel_int(rdram, channel, motion_channel::frame);
    int32_t frames = read_signed_byte(rdram, channel);
    int32_t ticks = 0;
    if (frames == over_remaining_frames) {
        const float per_frame = read_float_operand(rdram, channel);
        frames = frame_count(rdram, channel) - 1 - frame;
        ticks = truncate_to_word(per_frame * static_cast<float>(frames));
    } else {
        ticks = read_signed_byte(rdram, channel);
    }
    if (ticks == until_landing) {
        ticks = landing_ticks(rdram, player);
        const uint32_t partner = word(rdram, player + player::partner);
        if (tied(rdram, channel) && partner != 0)
            ticks = std::min(ticks, landing_ticks(rdram, partner));
    }
    int32_t steps = logic_frames(rdram, ticks, over_time_trap);
    if (frame == -1 && frames < steps) {
        steps -= 1;
        frames -= 1;
    }
    start_playback(rdram, channel, frames, steps, motion_channel::blend_source);
    first_step(rdram, ctx, player, channel);
}

// Operand: float k, steps per frame. The remaining frames play over k steps
// each; with none left the script goes on.
extern "C" void func_8027F720(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const float per_frame = read_float_operand(rdram, channel);
    const int32_t frame = channel_int(rdram, channel, motion_channel::frame);
    const int32_t remaining = frame_count(rdram, channel) - (frame + 1);
    int32_t steps = truncate_to_word(per_frame * static_cast<float>(remaining) + rounding);
    if (remaining == 0)
        return;
    if (frame == -1 && remaining < steps)
        steps -= 1;
    start_playback(rdram, channel, remaining, steps, motion_channel::work_pose);
    first_step(rdram, ctx, player, channel);
}

// a0 player, a1 channel: one step of timed playback.
extern "C" void func_8027D56C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const float rate = channel_float(rdram, channel, motion_channel::frame_rate);
    const bool from_restart = channel_int(rdram, channel, motion_channel::frame) == -1 && rate < 1.0f;
    if (!from_restart)
        channel_word(rdram, channel, motion_channel::step_count) += 1;
    if (channel_int(rdram, channel, motion_channel::step_count) >
        channel_int(rdram, channel, motion_channel::step_total)) {
        end_playback(rdram, channel);
        return;
    }

    // The position never passes the last frame, nor (with a negative rate,
    // which only bad script data gives) the first.
    float position = 0.0f;
    if (!from_restart) {
        const float advanced = channel_float(rdram, channel, motion_channel::frame_pos) + rate;
        position = static_cast<float>(truncate_to_word(advanced * position_scale)) * position_unit;
    }
    const float last = static_cast<float>(frame_count(rdram, channel) - 1);
    if (position > last)
        position = last;
    if (position < 0.0f)
        position = 0.0f;
    channel_word(rdram, channel, motion_channel::frame_pos) = float_bits(position);
    channel_word(rdram, channel, motion_channel::wait) = 1;
    const int32_t old = channel_int(rdram, channel, motion_channel::frame);
    const int32_t frame = truncate_to_word(position);
    channel_word(rdram, channel, motion_channel::frame) = static_cast<uint32_t>(frame);
    const bool delta = is_delta(rdram, channel);
    if (delta)
        bring_deltas_forward(rdram, channel, old, frame);

    const float fraction = position - static_cast<float>(frame);
    const uint32_t values = channel_word(rdram, channel, motion_channel::work_pose);
    const uint32_t this_pose = delta ? values : frame_pose(rdram, channel, frame);
    const float scale = player_float(rdram, player, player::body_scale);
    const Root here = scaled(root_entry(rdram, channel, frame), scale);
    Root root = here;
    if (static_cast<double>(std::fabs(fraction)) >= read_double(rdram, least_frame_fraction)) {
        open_frame(ctx, step_frame_size);
        const uint32_t output = channel_word(rdram, channel, motion_channel::blend_source);
        channel_word(rdram, channel, motion_channel::pose) = output;
        uint32_t next_pose = frame_pose(rdram, channel, frame + 1);
        if (delta) {
            next_pose = low(ctx->r29) + step_next_values;
            add_frame_deltas(rdram, channel, frame + 1, values, next_pose);
        }
        for (uint32_t joint = 0; joint < pose_joints(rdram, channel); ++joint) {
            const uint32_t offset = quaternion_size * joint;
            set_arguments(ctx, this_pose + offset, next_pose + offset, float_bits(fraction), output + offset);
            func_80280D58(rdram, ctx);
        }
        close_frame(ctx, step_frame_size);
        const Root next = scaled(root_entry(rdram, channel, frame + 1), scale);
        root = {here.x + (next.x - here.x) * fraction, here.y + (next.y - here.y) * fraction,
                here.z + (next.z - here.z) * fraction};
    } else {
        channel_word(rdram, channel, motion_channel::pose) = this_pose;
    }
    root_step(rdram, ctx, player, channel, root, here.y);
}
