// The match camera's process: it starts on the view down the field, and
// each tick asks the camera mode for a wish, lets the director override it,
// moves the camera toward it and sleeps a tick. After a scripted shot the
// camera hands back to the base view it left.
#include "camera_math.hpp"
#include "camera_motion.hpp"

#include <ovl_a/camera_names.hpp>

#include <resumable/resumable.hpp>

#include <bit>

using namespace ovl_a;
using namespace ovl_a::camera_math;

namespace {

constexpr float start_pitch = std::bit_cast<float>(0xBEDF66F4u);
constexpr float start_yaw = std::bit_cast<float>(0x3FC90FDBu);
constexpr float start_distance = 100.0f;
constexpr float view_angle_a = std::bit_cast<float>(0x3E8D4CD6u);
constexpr float up_height = 10.0f;
// A glide shorter than this is a cut.
constexpr int32_t shortest_glide = 2;
constexpr uint32_t ball_flying_free = 0x20;
constexpr uint32_t cut_flags = motion::snap | motion::eye_from_angles;

// The return routine keeps its two arguments, for the base view, and
// whether it cuts, across the base view's call.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_aim = frame_record + 4;
constexpr uint32_t frame_cuts = frame_aim + 4;
constexpr uint32_t frame_size = frame_cuts + 8;
constexpr uint32_t process_frame_size = outgoing_area;

uint32_t& field_word(uint8_t* rdram, uint32_t offset) { return word(rdram, camera + offset); }

void write_point(uint8_t* rdram, uint32_t offset, float x, float y, float z) {
    write_float(rdram, camera + offset, x);
    write_float(rdram, camera + offset + 4, y);
    write_float(rdram, camera + offset + 8, z);
}

void start(uint8_t* rdram, dideve_context* ctx) {
    field_word(rdram, camera_field::mode) = 0;
    field_word(rdram, camera_field::base_mode) = 0;
    field_word(rdram, camera_field::after_play) = 1;
    field_word(rdram, camera_field::opening_pending) = 1;
    field_word(rdram, camera_field::kickoff_view) = 0;
    apply_yaw(rdram, ctx, start_yaw);
    apply_pitch(rdram, ctx, start_pitch);
    clear_bytes(rdram, camera_orbit_state, camera_director_words_size);
    clear_bytes(rdram, camera + camera_field::distance_vel, camera_field::motion_size);
    write_float(rdram, camera_height_bias, 0.0f);
    write_float(rdram, camera + camera_field::distance, start_distance);
    ctx->f12.fl = view_angle_a;
    __sinf_dideve(rdram, ctx);
    write_float(rdram, camera_view_sin_a, ctx->f0.fl);
    word(rdram, camera_ready) = 1;
    // The eye stands behind the goal line the team with the ball next
    // defends; the look-at point is 20 yards into the half of the team with
    // the ball.
    const float eye_side = word(rdram, possession_next) == 0 ? -1.0f : 1.0f;
    write_point(rdram, camera_field::eye, 390.0f * eye_side, 25.0f, -35.0f * eye_side);
    const float target_x = word(rdram, offense_team) == 0 ? -156.0f : 156.0f;
    write_point(rdram, camera_field::target, target_x, 15.6f, 0.0f);
    write_point(rdram, camera_field::up_point, target_x, 15.6f + up_height, 0.0f);
    rebuild_basis(rdram);
}

bool is_base_view(int32_t mode) { return static_cast<uint32_t>(mode) < base_views; }

// The kickoff view lets go once someone holds the ball or it flies free;
// a scripted shot gives way to the base view when that happens, or before
// the next play once the last one is over.
void choose_mode(uint8_t* rdram) {
    uint32_t& kickoff_view = field_word(rdram, camera_field::kickoff_view);
    if (word(rdram, play_kind) != kind_kickoff)
        kickoff_view = 0;
    bool forced = false;
    if (kickoff_view != 0 &&
        (as_signed(word(rdram, ball_carrier)) >= 0 || (word(rdram, ball_flags) & ball_flying_free) != 0)) {
        kickoff_view = 0;
        forced = true;
    }
    const int32_t mode = as_signed(field_word(rdram, camera_field::mode));
    if (is_base_view(mode))
        return;
    const bool between_plays = word(rdram, play_state) <= phase_set_up;
    if (forced || (field_word(rdram, camera_field::after_play) != 0 && between_plays)) {
        write_float(rdram, camera_height_bias, 0.0f);
        field_word(rdram, camera_field::mode) = field_word(rdram, camera_field::base_mode);
    }
}

// Entering a scripted shot from a base view remembers that view.
void remember_base_view(uint8_t* rdram) {
    const int32_t mode = as_signed(field_word(rdram, camera_field::mode));
    const int32_t previous = as_signed(field_word(rdram, camera_field::prev_mode));
    if (previous != mode && is_base_view(previous))
        field_word(rdram, camera_field::base_mode) = static_cast<uint32_t>(previous);
    field_word(rdram, camera_field::prev_mode) = static_cast<uint32_t>(mode);
}

} // namespace

extern "C" {

// The camera process: no argument; never returns.
void ovl_a_func_80319094(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80319094, 0x80319094) {
        open_frame(ctx, process_frame_size);
        start(rdram, ctx);
        while (word(rdram, play_state) == phase_match_start) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait_for_match, process_sleep);
        }
        while (true) {
            choose_mode(rdram);
            set_result(ctx, 0);
            if (mode_function(rdram, field_word(rdram, camera_field::mode)) != 0) {
                set_arguments(ctx, camera, camera_aim);
                QUARN_CALL_INDIRECT(mode, mode_function(rdram, field_word(rdram, camera_field::mode)));
            }
            remember_base_view(rdram);
            camera_motion::settle_angles(rdram, low(ctx->r2));
            set_arguments(ctx, camera, camera_aim, low(ctx->r2));
            QUARN_CALL(director, ovl_a_func_8031D43C);
            camera_motion::move(rdram, ctx, low(ctx->r2));
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}

// Back to the base view: a0 = the camera record, a1 = its aim; v0 the base
// view's motion flags, with a cut to its angles when the shot had no glide.
void ovl_a_func_8031A900(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031A900, 0x8031A900) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_aim) = low(ctx->r5);
        field_word(rdram, camera_field::mode) = field_word(rdram, camera_field::base_mode);
        frame_word(rdram, ctx, frame_cuts) =
            as_signed(field_word(rdram, camera_field::glide_ticks)) < shortest_glide ? 1 : 0;
        if (frame_word(rdram, ctx, frame_cuts) != 0) {
            set_base_view_angles(rdram, camera, field_word(rdram, camera_field::base_mode));
            apply_yaw(rdram, ctx, read_float(rdram, camera + camera_field::goal_yaw));
            apply_pitch(rdram, ctx, read_float(rdram, camera + camera_field::goal_pitch));
        }
        set_result(ctx, 0);
        if (mode_function(rdram, field_word(rdram, camera_field::base_mode)) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_record), frame_word(rdram, ctx, frame_aim));
            QUARN_CALL_INDIRECT(base_view, mode_function(rdram, field_word(rdram, camera_field::base_mode)));
        }
        if (frame_word(rdram, ctx, frame_cuts) != 0)
            set_result(ctx, low(ctx->r2) | cut_flags);
        write_float(rdram, camera_height_bias, 0.0f);
        close_frame(ctx, frame_size);
    }
}
}
