// Blending: the channel cross-fades from the pose it shows into a frame of
// another animation, joint by joint, over a number of steps, and then goes
// on in that animation. The animation blended into lives in the channel's
// blend target meanwhile.
#include "motion.hpp"

#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include <initializer_list>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the blend command: the player, the channel and the blend length,
// kept across the target's animation load, and the quaternion of the root's
// turn.
constexpr uint32_t command_frame_size = 0x38;
constexpr uint32_t command_player = 0x18;
constexpr uint32_t command_channel = 0x1C;
constexpr uint32_t command_steps = 0x20;
constexpr uint32_t command_turn = 0x24; // x, y, z, w

// Frame of the blend step: the player and the channel, kept across the
// animation taken over from the target.
constexpr uint32_t step_frame_size = 0x20;
constexpr uint32_t step_player = 0x18;
constexpr uint32_t step_channel = 0x1C;

constexpr int32_t default_steps = -1;
constexpr int32_t proportional_frame = -1;
constexpr int32_t default_frame = -2;
// The blend target's animation keeps the target's frame and wait.
constexpr uint32_t keep = 1;
// After a turn has been taken into a blend, the angle word keeps its low
// half under this mark.
constexpr uint32_t used_turn_mark = 0x43210000;
constexpr uint32_t low_half = 0xFFFF;
constexpr float rounding = 0.5f;
// A proportional frame of an animation without frames divides by zero, which
// the console's division traps.

uint32_t joint_address(uint32_t pose, uint32_t joint) { return pose + quaternion_size * joint; }

float squared_length(uint8_t* rdram, uint32_t s, uint32_t t, float sign) {
    float sum = 0.0f;
    for (uint32_t i = 0; i < values_per_joint; ++i) {
        const float value = read_float(rdram, s + 4 * i) + sign * read_float(rdram, t + 4 * i);
        sum = sum + value * value;
    }
    return sum;
}

// The target's frame that matches the channel's place in its own animation,
// `steps` ahead.
int32_t proportional(uint8_t* rdram, uint32_t channel, uint32_t target, int32_t steps) {
    const int32_t target_frames = frame_count(rdram, target);
    if (target_frames == 0)
        do_break(division_trap);
    const float place = static_cast<float>(channel_int(rdram, channel, motion_channel::frame)) /
                        static_cast<float>(frame_count(rdram, channel) - 1);
    const int32_t frame = truncate_to_word(place * static_cast<float>(target_frames - 1) + rounding);
    const int32_t ahead = as_signed(static_cast<uint32_t>(frame) + static_cast<uint32_t>(steps));
    if (target_frames == -1 && ahead == INT32_MIN)
        do_break(division_trap);
    return ahead % target_frames;
}

// The target shows frame `frame`: a plain animation's stored pose, or a
// delta animation's values brought forward from frame 0.
void move_target(uint8_t* rdram, uint32_t target, int32_t frame) {
    if (frame == 0)
        return;
    if (!is_delta(rdram, target)) {
        channel_word(rdram, target, motion_channel::frame) = static_cast<uint32_t>(frame);
        channel_word(rdram, target, motion_channel::pose) = frame_pose(rdram, target, frame);
        return;
    }
    for (int32_t i = 0; i < frame; ++i) {
        const uint32_t values = channel_word(rdram, target, motion_channel::work_pose);
        channel_word(rdram, target, motion_channel::frame) += 1;
        add_frame_deltas(rdram, target, channel_int(rdram, target, motion_channel::frame), values, values);
    }
}

// The root joint's start: turned about the vertical axis by a pending turn
// (which the turn command has already taken off the facing), else as shown.
void start_root(uint8_t* rdram, dideve_context* ctx, uint32_t channel, uint32_t turn) {
    uint32_t& angle = channel_word(rdram, channel, motion_channel::turn_angle);
    float sine = 0.0f;
    float cosine = 1.0f;
    if (has_flags(rdram, channel, seq_flag::turn_pending)) {
        const int32_t half_angle = as_signed(angle) / 2;
        sine = angle_sine(rdram, ctx, half_angle);
        cosine = angle_cosine(rdram, ctx, half_angle);
        clear_flags(rdram, channel, seq_flag::turn_pending);
        angle = (angle & low_half) | used_turn_mark;
    } else {
        angle = static_cast<uint32_t>(static_cast<int16_t>(angle & low_half));
    }
    write_float(rdram, turn + 0x0, 0.0f);
    write_float(rdram, turn + 0x4, sine);
    write_float(rdram, turn + 0x8, 0.0f);
    write_float(rdram, turn + 0xC, cosine);
    set_arguments(ctx, turn, channel_word(rdram, channel, motion_channel::pose),
                  channel_word(rdram, channel, motion_channel::blend_source));
    func_80280C54(rdram, ctx);
}

// The start pose, joint by joint, each rotation on the side of its target so
// that the interpolation takes the short way.
void start_pose(uint8_t* rdram, dideve_context* ctx, uint32_t channel, uint32_t target, uint32_t turn) {
    start_root(rdram, ctx, channel, turn);
    const uint32_t source = channel_word(rdram, channel, motion_channel::blend_source);
    const uint32_t shown = channel_word(rdram, channel, motion_channel::pose);
    const uint32_t goal = channel_word(rdram, target, motion_channel::pose);
    for (uint32_t joint = 0; joint < pose_joints(rdram, channel); ++joint) {
        const uint32_t s = joint_address(source, joint);
        if (joint != 0)
            copy_words(rdram, s, joint_address(shown, joint), values_per_joint);
        const uint32_t t = joint_address(goal, joint);
        if (squared_length(rdram, s, t, 1.0f) > squared_length(rdram, s, t, -1.0f))
            continue;
        for (uint32_t i = 0; i < values_per_joint; ++i)
            write_float(rdram, s + 4 * i, -read_float(rdram, s + 4 * i));
    }
}

// Steps 2 to 6 of the command once the target holds its animation; false
// when the thread must stop: a tied player may not blend, and the target
// frame must lie in the target's animation.
bool prepare_blend(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = frame_word(rdram, ctx, command_channel);
    const uint32_t target = target_of(channel);
    int32_t frame = read_signed_byte(rdram, channel);
    if (tied(rdram, channel))
        return false;
    int32_t steps = as_signed(frame_word(rdram, ctx, command_steps));
    if (frame == default_frame)
        frame = channel_int(rdram, channel, motion_channel::default_blend_frame);
    if (steps == default_steps)
        steps = channel_int(rdram, channel, motion_channel::default_blend_steps);
    if (frame == proportional_frame)
        frame = proportional(rdram, channel, target, steps);
    if (frame < 0 || frame >= frame_count(rdram, target))
        return false;
    channel_word(rdram, channel, motion_channel::step_count) = 0;
    channel_word(rdram, target, motion_channel::step_count) = static_cast<uint32_t>(steps);
    move_target(rdram, target, frame);
    start_pose(rdram, ctx, channel, target, low(ctx->r29) + command_turn);
    return true;
}

} // namespace

// Operands: s8 blend steps (-1: the channel's default), four bytes whose
// last two are the target animation, s8 target frame (-1: proportional,
// -2: the channel's default).
extern "C" void func_8027E6C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027E6C0, 0x8027E6C0) {
        {
            const uint32_t player = low(ctx->r4);
            const uint32_t channel = low(ctx->r5);
            const int32_t steps = read_signed_byte(rdram, channel);
            read_half(rdram, channel);
            const uint32_t anim = read_half(rdram, channel);
            open_frame(ctx, command_frame_size);
            frame_word(rdram, ctx, command_player) = player;
            frame_word(rdram, ctx, command_channel) = channel;
            frame_word(rdram, ctx, command_steps) = static_cast<uint32_t>(steps);
            set_arguments(ctx, player, target_of(channel), keep, anim);
        }
        QUARN_CALL(target_animation, func_8027E11C);
        {
            const uint32_t channel = frame_word(rdram, ctx, command_channel);
            const uint32_t target = target_of(channel);
            channel_word(rdram, target, motion_channel::frame) = 0;
            channel_word(rdram, channel, motion_channel::prev_anim_id) =
                channel_word(rdram, channel, motion_channel::anim_id);
            channel_word(rdram, channel, motion_channel::anim_id) =
                channel_word(rdram, target, motion_channel::anim_id);
        }
        if (!prepare_blend(rdram, ctx)) {
            QUARN_BLOCK(halt, halt_for_good);
        }
        {
            const uint32_t channel = frame_word(rdram, ctx, command_channel);
            set_flags(rdram, channel, seq_flag::blending);
            channel_word(rdram, channel, motion_channel::pose) =
                channel_word(rdram, channel, motion_channel::work_pose);
            set_arguments(ctx, frame_word(rdram, ctx, command_player), channel);
        }
        QUARN_CALL(first_step, func_8027D2B0);
        channel_word(rdram, frame_word(rdram, ctx, command_channel), motion_channel::wait) = 1;
        close_frame(ctx, command_frame_size);
    }
}

// a0 player, a1 channel: the blend's next pose, or at its last step the
// target's animation and frame taken over.
extern "C" void func_8027D2B0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027D2B0, 0x8027D2B0) {
        {
            const uint32_t player = low(ctx->r4);
            const uint32_t channel = low(ctx->r5);
            const uint32_t target = target_of(channel);
            const int32_t step = as_signed(++channel_word(rdram, channel, motion_channel::step_count));
            channel_word(rdram, channel, motion_channel::wait) = 1;
            const int32_t steps = channel_int(rdram, target, motion_channel::step_count);
            if (step < steps) {
                const float t = static_cast<float>(step) / static_cast<float>(steps);
                const uint32_t source = channel_word(rdram, channel, motion_channel::blend_source);
                const uint32_t goal = channel_word(rdram, target, motion_channel::pose);
                const uint32_t out = channel_word(rdram, channel, motion_channel::work_pose);
                for (uint32_t joint = 0; joint < pose_joints(rdram, channel); ++joint) {
                    set_arguments(ctx, joint_address(source, joint), joint_address(goal, joint), float_bits(t),
                                  joint_address(out, joint));
                    func_80280D58(rdram, ctx);
                }
                if (has_flags(rdram, channel, seq_flag::no_root_motion))
                    return;
                const float scale = player_float(rdram, player, player::body_scale);
                const float from =
                    scale * root_entry(rdram, channel, channel_int(rdram, channel, motion_channel::frame)).y;
                const float to = scale * root_entry(rdram, target, channel_int(rdram, target, motion_channel::frame)).y;
                const float height = has_flags(rdram, channel, seq_flag::height_once) ? from : from + (to - from) * t;
                set_player_float(rdram, player, player::root_applied + axis_y, height);
                return;
            }
            open_frame(ctx, step_frame_size);
            frame_word(rdram, ctx, step_player) = player;
            frame_word(rdram, ctx, step_channel) = channel;
            set_arguments(ctx, player, channel, 0, channel_word(rdram, target, motion_channel::anim_id));
        }
        QUARN_CALL(take_target, func_8027E11C);
        const uint32_t channel = frame_word(rdram, ctx, step_channel);
        const uint32_t target = target_of(channel);
        if (is_delta(rdram, channel)) {
            const uint32_t values = channel_word(rdram, channel, motion_channel::work_pose);
            copy_words(rdram, values, channel_word(rdram, target, motion_channel::work_pose),
                       values_per_joint * pose_joints(rdram, channel));
            channel_word(rdram, channel, motion_channel::pose) = values;
        } else {
            channel_word(rdram, channel, motion_channel::pose) = channel_word(rdram, target, motion_channel::pose);
        }
        for (uint32_t field : {motion_channel::base_pose, motion_channel::frame_data, motion_channel::anim_header,
                               motion_channel::frame})
            channel_word(rdram, channel, field) = channel_word(rdram, target, field);
        clear_flags(rdram, channel, seq_flag::height_once | seq_flag::blending);
        channel_word(rdram, channel, motion_channel::step_count) = 0;
        set_arguments(ctx, target);
        func_8027E054(rdram, ctx);
        close_frame(ctx, step_frame_size);
    }
}
