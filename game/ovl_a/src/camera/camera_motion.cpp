// The camera's integrator: damped springs pull the look-at point, the
// distance and the angles toward the mode's wish, the eye follows from the
// angles (or the yaw from the eye), a shake jitters both across the ground,
// and the basis is rebuilt from where the camera ends.
#include "camera_motion.hpp"

#include "camera_math.hpp"

#include <ovl_a/camera_names.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

using namespace ovl_a;
using namespace ovl_a::camera_math;

namespace {

// About 0.35: each spring step keeps that share of the old velocity, so under a constant
// acceleration a the speed levels off near a / 0.65, about 1.5 a.
constexpr float damping = std::bit_cast<float>(0x3EB33333u);
// About 0.08 of the remaining angle becomes acceleration each tick; unlike the position gains it
// is not scaled by the frame step.
constexpr float angle_gain = std::bit_cast<float>(0x3DA3D70Au);
constexpr float half_turn = std::bit_cast<float>(0x40490FDBu);
constexpr float up_height = 10.0f;

// The four position channels: the wish's word, the camera's word, its
// velocity and its acceleration, in the order of the dead-zone and gain
// arrays.
struct Channel {
    // This offset counts from the aim record, the other three from the camera record, so they are
    // read through different helpers.
    uint32_t wish;
    uint32_t current;
    uint32_t velocity;
    uint32_t acceleration;
};
constexpr Channel channels[] = {
    {aim_field::x, camera_field::target, camera_field::target_vel, camera_field::target_acc},
    {aim_field::y, camera_field::target + 4, camera_field::target_vel + 4, camera_field::target_acc + 4},
    {aim_field::z, camera_field::target + 8, camera_field::target_vel + 8, camera_field::target_acc + 8},
    {aim_field::distance, camera_field::distance, camera_field::distance_vel, camera_field::distance_acc},
};

float field(uint8_t* rdram, uint32_t offset) { return read_float(rdram, camera + offset); }
void set_field(uint8_t* rdram, uint32_t offset, float value) { write_float(rdram, camera + offset, value); }
void add_field(uint8_t* rdram, uint32_t offset, float value) { set_field(rdram, offset, field(rdram, offset) + value); }
float aim(uint8_t* rdram, uint32_t offset) { return read_float(rdram, camera_aim + offset); }

// Passes the angle in f12 and takes the result from f0, overwriting both registers; the function
// argument lets the same helper serve the cosine.
float sine(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, float angle) {
    ctx->f12.fl = angle;
    function(rdram, ctx);
    return ctx->f0.fl;
}

// A cut: the wishes are copied straight over the current values, with no spring or velocity
// involved.
void snap(uint8_t* rdram, dideve_context* ctx) {
    for (const Channel& channel : channels)
        set_field(rdram, channel.current, aim(rdram, channel.wish));
    // apply_yaw also refreshes the stored sine and cosine, which eye_from_angles reads later in
    // the same move; an angle already at its goal keeps the ones it has.
    if (field(rdram, camera_field::yaw) != field(rdram, camera_field::goal_yaw))
        apply_yaw(rdram, ctx, field(rdram, camera_field::goal_yaw));
    if (field(rdram, camera_field::pitch) != field(rdram, camera_field::goal_pitch))
        apply_pitch(rdram, ctx, field(rdram, camera_field::goal_pitch));
    // Motion left from before the cut would otherwise carry on from the new position once a spring
    // mode returns.
    clear_bytes(rdram, camera + camera_field::distance_vel, camera_field::motion_size);
}

// Outside its dead zone a channel is pulled by the distance beyond it.
float pull(float error, float dead_zone, float strength) {
    // Subtracting the dead zone makes the pull start from zero at its edge instead of jumping.
    // With a dead zone of 2 and a strength of 0.1, an error of 5 gives 0.3, -5 gives -0.3 and 2
    // gives nothing.
    if (error > dead_zone)
        return strength * (error - dead_zone);
    if (error < -dead_zone)
        return strength * (error + dead_zone);
    return 0.0f;
}

void spring_position(uint8_t* rdram) {
    const uint32_t dead_zones = word(rdram, camera_aim + aim_field::dead_zones);
    const uint32_t gains = word(rdram, camera_aim + aim_field::gains);
    const float step = static_cast<float>(as_signed(word(rdram, frame_step)));
    for (uint32_t i = 0; i < std::size(channels); ++i) {
        const Channel& channel = channels[i];
        const float error = aim(rdram, channel.wish) - field(rdram, channel.current);
        const float strength = read_float(rdram, gains + 4 * i) * step;
        set_field(rdram, channel.acceleration, pull(error, read_float(rdram, dead_zones + 4 * i), strength));
    }
    // Only the old velocity is damped here; move_position adds the new acceleration afterwards at
    // full strength.
    for (const Channel& channel : channels)
        set_field(rdram, channel.velocity, field(rdram, channel.velocity) * damping);
}

void spring_angles(uint8_t* rdram) {
    float error = field(rdram, camera_field::goal_yaw) - field(rdram, camera_field::yaw);
    // The yaw turns the short way round.
    if (error != 0.0f) {
        // A goal of 0.1 and a yaw of 6.2 differ by -6.1, which becomes about 0.18, a small turn
        // forward. One correction is enough only while both angles lie within one turn, where
        // settle_angles puts them. A difference of exactly half a turn ends up positive from
        // either side.
        if (error > half_turn)
            error -= full_turn_radians;
        else if (error <= -half_turn)
            error += full_turn_radians;
    }
    set_field(rdram, camera_field::yaw_acc, angle_gain * error);
    set_field(rdram, camera_field::pitch_acc,
              angle_gain * (field(rdram, camera_field::goal_pitch) - field(rdram, camera_field::pitch)));
    set_field(rdram, camera_field::yaw_vel, field(rdram, camera_field::yaw_vel) * damping);
    set_field(rdram, camera_field::pitch_vel, field(rdram, camera_field::pitch_vel) * damping);
}

// Velocity is updated before position, so an acceleration set by spring_position already moves the
// camera in the same tick.
void move_position(uint8_t* rdram) {
    for (const Channel& channel : channels) {
        add_field(rdram, channel.velocity, field(rdram, channel.acceleration));
        add_field(rdram, channel.current, field(rdram, channel.velocity));
    }
}

// An angle moved by its velocity; its sine and cosine follow when it moved.
void move_angle(uint8_t* rdram, dideve_context* ctx, uint32_t angle, uint32_t velocity, uint32_t acceleration,
                uint32_t sine_field) {
    add_field(rdram, velocity, field(rdram, acceleration));
    add_field(rdram, angle, field(rdram, velocity));
    // With no velocity the angle has not changed, so the stored sine and cosine still hold and
    // both calls are saved.
    if (field(rdram, velocity) == 0.0f)
        return;
    set_field(rdram, sine_field, sine(rdram, ctx, __sinf_dideve, field(rdram, angle)));
    // The cosine must sit in the word right after the sine.
    set_field(rdram, sine_field + 4, sine(rdram, ctx, __cosf_dideve, field(rdram, angle)));
}

// Steps back from the look-at point by the distance against the view direction, using the stored
// sines and cosines rather than the angles. With yaw and pitch 0 and a distance of 100 the eye
// lands 100 below the target in z; a negative pitch raises it.
void eye_from_angles(uint8_t* rdram) {
    const float distance = field(rdram, camera_field::distance);
    const float cos_pitch = field(rdram, camera_field::cos_pitch);
    const float offsets[] = {cos_pitch * field(rdram, camera_field::sin_yaw), field(rdram, camera_field::sin_pitch),
                             cos_pitch * field(rdram, camera_field::cos_yaw)};
    for (uint32_t axis = 0; axis < 3; ++axis)
        set_field(rdram, camera_field::eye + 4 * axis,
                  field(rdram, camera_field::target + 4 * axis) - distance * offsets[axis]);
}

// The yaw the eye looks along. An eye straight above or below the look-at
// point has no such direction: the yaw stays as it was rather than coming
// from a division by nothing.
void yaw_from_eye(uint8_t* rdram, dideve_context* ctx) {
    const float dx = field(rdram, camera_field::target) - field(rdram, camera_field::eye);
    const float dz = field(rdram, camera_field::target + 8) - field(rdram, camera_field::eye + 8);
    const double length = std::sqrt(static_cast<double>(dx * dx + dz * dz));
    if (length == 0.0)
        return;
    const double scale = read_double(rdram, yaw_scale_double) / length;
    const float s = static_cast<float>(dx * scale);
    const float c = static_cast<float>(dz * scale);
    set_field(rdram, camera_field::sin_yaw, s);
    set_field(rdram, camera_field::cos_yaw, c);
    // Rounding can push the cosine slightly past 1, so it is bounded before the call.
    ctx->f12.d = static_cast<double>(std::clamp(c, -1.0f, 1.0f));
    func_80026128(rdram, ctx);
    double angle = ctx->f0.d;
    // Yaws mirrored across the z axis share a cosine, so the sign of the sine decides which of the
    // two is meant.
    if (s < 0.0f)
        angle = read_double(rdram, yaw_reflection_double) - angle;
    // The goal yaw is left alone, so a later angle spring starts from this yaw toward the old
    // goal.
    set_field(rdram, camera_field::yaw, one_turn(static_cast<float>(angle)));
}

// A step of the shake's envelope: an elapsed count the duration does not
// bound (a script that set the words apart) reads its last entry, never
// past the envelope.
void shake(uint8_t* rdram, dideve_context* ctx) {
    const int32_t elapsed = as_signed(word(rdram, camera_shake_elapsed));
    const int32_t duration = as_signed(word(rdram, camera_shake_duration));
    if (elapsed >= duration)
        return;
    // Multiplying before dividing keeps the integer fraction: halfway through the duration gives
    // half of shake_steps. A zero duration gets this far only with a negative elapsed count.
    const uint32_t step =
        duration == 0 ? 0 : static_cast<uint32_t>(elapsed) * shake_steps / static_cast<uint32_t>(duration);
    word(rdram, camera_shake_elapsed) = static_cast<uint32_t>(elapsed + 1);
    const float amplitude = read_float(rdram, camera_shake_envelope + 4 * std::min(step, shake_steps - 1));
    const int32_t size = as_signed(word(rdram, camera_shake_scale));
    // Draws of 0, 1 and 2 become -1, 0 and 1. The x draw comes before the z draw, and swapping
    // them would change which random value each axis gets.
    const int32_t across = static_cast<int32_t>(draw(rdram, ctx, 3)) - 1;
    const float dx = amplitude * static_cast<float>(across * size);
    const int32_t along = static_cast<int32_t>(draw(rdram, ctx, 3)) - 1;
    const float dz = amplitude * static_cast<float>(along * size);
    // Eye and look-at point shift by the same amount, so the jitter changes neither the view
    // direction nor the distance.
    add_field(rdram, camera_field::target, dx);
    add_field(rdram, camera_field::eye, dx);
    add_field(rdram, camera_field::target + 8, dz);
    add_field(rdram, camera_field::eye + 8, dz);
}

// Holds 2 while the play is over, then falls to 1 and 0 on the following ticks; choose_mode reads
// a nonzero count as leave to drop a scripted shot between plays.
void count_after_play(uint8_t* rdram) {
    const uint32_t phase = word(rdram, play_state);
    uint32_t& after = word(rdram, camera + camera_field::after_play);
    if (phase == phase_over || phase == phase_match_over)
        after = 2;
    else if (after != 0)
        after -= 1;
}

} // namespace

namespace ovl_a::camera_motion {

// Has to run before move, whose yaw spring relies on wrapped angles and whose springs and snap
// read the aim in world axes.
void settle_angles(uint8_t* rdram, uint32_t flags) {
    for (uint32_t yaw : {camera_field::yaw, camera_field::goal_yaw})
        set_field(rdram, yaw, one_turn(field(rdram, yaw)));
    for (uint32_t pitch : {camera_field::pitch, camera_field::goal_pitch})
        set_field(rdram, pitch, within_pitch(field(rdram, pitch)));
    if ((flags & motion::aim_in_view_frame) != 0)
        aim_to_world(rdram);
}

// The order matters: look-at point, distance and angles first, then the eye derived from them,
// then the shake, and last the up point and basis built from the final positions.
void move(uint8_t* rdram, dideve_context* ctx, uint32_t flags) {
    // A snap replaces the springs and the integration, even if their flags are set too; the eye
    // flags below still apply.
    if ((flags & motion::snap) != 0) {
        snap(rdram, ctx);
    } else {
        if ((flags & motion::spring_position) != 0)
            spring_position(rdram);
        if ((flags & motion::spring_angles) != 0)
            spring_angles(rdram);
        if ((flags & motion::move_position) != 0)
            move_position(rdram);
        if ((flags & motion::move_angles) != 0) {
            move_angle(rdram, ctx, camera_field::yaw, camera_field::yaw_vel, camera_field::yaw_acc,
                       camera_field::sin_yaw);
            move_angle(rdram, ctx, camera_field::pitch, camera_field::pitch_vel, camera_field::pitch_acc,
                       camera_field::sin_pitch);
        }
    }
    if ((flags & motion::eye_from_angles) != 0)
        eye_from_angles(rdram);
    if ((flags & motion::yaw_from_eye) != 0)
        yaw_from_eye(rdram, ctx);
    shake(rdram, ctx);
    // Taken from the shaken look-at point, so the up direction stays vertical during a shake.
    for (uint32_t axis = 0; axis < 3; ++axis)
        set_field(rdram, camera_field::up_point + 4 * axis,
                  field(rdram, camera_field::target + 4 * axis) + (axis == 1 ? up_height : 0.0f));
    rebuild_basis(rdram);
    count_after_play(rdram);
}

} // namespace ovl_a::camera_motion
