// Scripted shots that stay with their subject: a random orbit of the ball
// holder whose eye trails the look-at by half, and a follow at an angle
// that glides or cuts to its view.
#include "camera_math.hpp"
#include "shot_steps.hpp"

#include <ovl_a/camera_names.hpp>

#include <bit>

using namespace ovl_a;
using namespace ovl_a::camera_shots;

namespace {

// Works out one tick of a shot: each entry point takes the camera record and the aim, writes the
// wished view into them and returns the motion flags the camera is to move by. Whatever must last
// between ticks sits in the record, such as the orbit's two saved points and the follow's tick
// count. The orbit's set-up has to run before its moving part, which measures from those points.
constexpr float one_degree = std::bit_cast<float>(0x3C8EFA35u);
constexpr float orbit_nearest = 93.6f;
constexpr float follow_height = 13.0f;
constexpr uint32_t orbit_set_up_flags = motion::snap | motion::eye_from_angles;
constexpr uint32_t orbit_flags = motion::spring_position | motion::move_position | motion::yaw_from_eye;
constexpr uint32_t cut_flags = motion::snap | motion::eye_from_angles;
constexpr uint32_t glide_flags = motion::move_position | motion::move_angles | motion::eye_from_angles;
constexpr uint32_t follow_from_goal_mode = 6;
constexpr uint32_t follow_mirrored_mode = 4;
// The orbit's scratch: the subject where it started, then the eye then.
constexpr uint32_t saved_subject = camera_field::shot_work;
constexpr uint32_t saved_eye = camera_field::shot_work + 12;

uint32_t orbit(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    const int32_t holder = signed_word(rdram, ball_carrier);
    // A negative holder index means nobody has the ball, so the ball itself is the subject.
    const Point subject = read_point(rdram, holder >= 0 ? player_at(static_cast<uint32_t>(holder)) : ball);
    word(rdram, aim + aim_field::dead_zones) = shot_dead_zones;
    word(rdram, aim + aim_field::gains) = shot_gains;
    // While both conditions hold, every tick draws a new view and resets the saved points; the
    // trailing below starts once either fails.
    if (word(rdram, record + camera_field::after_play) != 0 && word(rdram, play_state) == phase_set_up) {
        write_point(rdram, aim + aim_field::x, subject);
        write_point(rdram, record + saved_subject, subject);
        const uint32_t reach = draw(rdram, ctx, 195);
        const uint32_t bearing = draw(rdram, ctx, 360);
        const uint32_t slope = draw(rdram, ctx, 40);
        write_float(rdram, aim + aim_field::distance, static_cast<float>(reach) + orbit_nearest);
        write_float(rdram, record + camera_field::goal_yaw, static_cast<float>(bearing) * one_degree);
        // The draw is unsigned, so the slope is at least 20 degrees: a draw of 10 gives a goal of
        // -30 degrees, in radians.
        write_float(rdram, record + camera_field::goal_pitch, -(static_cast<float>(slope) + 20.0f) * one_degree);
        // Zero marks the eye as not yet captured; the first tick after set-up fills it in from the
        // record.
        write_point(rdram, record + saved_eye, {0.0f, 0.0f, 0.0f});
        return orbit_set_up_flags;
    }
    if (all_zero(read_point(rdram, record + saved_eye)))
        write_point(rdram, record + saved_eye, read_point(rdram, record + camera_field::eye));
    const Point moved = read_point(rdram, record + camera_field::target) - read_point(rdram, record + saved_subject);
    // Measured from the saved start, not from the last tick, so errors do not add up: a look-at 20
    // along from the start puts the eye 10 along.
    write_point(rdram, record + camera_field::eye, 0.5f * moved + read_point(rdram, record + saved_eye));
    write_float(rdram, record + camera_field::goal_yaw, read_float(rdram, record + camera_field::yaw));
    write_point(rdram, aim + aim_field::x, subject);
    return orbit_flags;
}

uint32_t follow(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    // The director's orbit sets the bias to -13, which cancels the 13 here and leaves the look-at
    // at the subject's own height.
    const Point lift{0.0f, follow_height + read_float(rdram, camera_height_bias), 0.0f};
    const Point wish = subject_position(rdram, record) + lift;
    // Must be taken before the aim is overwritten, as it needs the old look-at.
    const Point step = wish - read_point(rdram, aim + aim_field::x);
    write_point(rdram, aim + aim_field::x, wish);
    write_float(rdram, aim + aim_field::distance, read_float(rdram, record + camera_field::shot_distance));
    uint32_t flags = cut_flags;
    uint32_t& tick = word(rdram, record + camera_field::shot_tick);
    const uint32_t mode = word(rdram, record + camera_field::mode);
    const int32_t glide = as_signed(word(rdram, record + camera_field::glide_ticks));
    // Tested before the set-up, so a shot of 0 ticks returns at once; one of 30 runs ticks 0 to
    // 29.
    if (tick >= word(rdram, record + camera_field::shot_ticks)) {
        flags = return_to_base(rdram, ctx, record, aim);
    } else if (tick == 0) {
        make_shot_yaw_absolute(rdram, record, mode != follow_from_goal_mode);
        if (mode == follow_mirrored_mode)
            mirror_shot_yaw(rdram, record);
        // Read after both calls above, so that any change they make to the shot's angles counts.
        const float yaw = read_float(rdram, record + camera_field::shot_yaw);
        const float pitch = read_float(rdram, record + camera_field::shot_pitch);
        // A glide of 0, 1 or a negative count is a cut and keeps the snap flags.
        if (glide < 2) {
            camera_math::apply_yaw(rdram, ctx, yaw, record);
            camera_math::apply_pitch(rdram, ctx, pitch, record);
        } else {
            write_float(rdram, record + camera_field::goal_yaw, yaw);
            write_float(rdram, record + camera_field::goal_pitch, pitch);
            flags = motion::eye_from_angles;
            plan_glide(rdram, 0, glide);
        }
    } else {
        // Shifting the look-at by the subject's own step keeps it level with a moving subject
        // during a glide.
        write_point(rdram, record + camera_field::target, read_point(rdram, record + camera_field::target) + step);
        if (glide >= 2) {
            flags = glide_flags;
            plan_glide(rdram, as_signed(tick), glide);
        }
    }
    // The tick is a reference into the record, so this adds to whatever return_to_base leaves
    // there.
    tick += 1;
    return flags;
}

} // namespace

extern "C" {

// The random orbit of the ball holder: a0 = the camera record, a1 = its
// aim; v0 the motion flags.
void ovl_a_func_8031B704(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, orbit(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}

// The follow at an angle, and the orbit sequence's glide back.
void ovl_a_func_8031B93C(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, follow(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}
}
