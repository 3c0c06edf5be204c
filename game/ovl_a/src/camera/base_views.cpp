// The camera's base views: each frames the play, takes the angles of its
// view and limits the wish its own way; and the cut back to the base view
// and the parked view.
#include "camera_math.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

using namespace ovl_a;
using namespace ovl_a::camera_math;

namespace {

constexpr uint32_t in_play_flags = 0x7D; // the wish in the view frame, springs on, eye from angles
constexpr uint32_t set_up_flags = 0x7C;  // the same with the wish in world x and z
constexpr uint32_t kickoff_flags = 0x43; // a cut in the view frame
constexpr uint32_t cut_flags = motion::snap | motion::eye_from_angles;
constexpr float pitch_per_unit = std::bit_cast<float>(0x3BC90FDBu); // π/512
constexpr float field_look_height = 15.6f;
constexpr float far_side_line = -483.6f;
constexpr float pass_step_back = 46.8f;
constexpr float kickoff_step_back = 62.4f;
constexpr float holder_margin = 1.1f;
constexpr uint32_t shot_mode_3 = 3;
constexpr uint32_t shot_mode_20 = 20;
constexpr int32_t long_pass_kind = -2;
constexpr int32_t catch_kind = 5;
constexpr uint32_t ball_situation_kicked = 1;

// The twin views' constants: the set-up look-at and distance, the look-at
// height in play, the depth offset of the tilt and its rate.
struct Twin {
    float set_up_y;
    float set_up_z;
    float set_up_distance;
    float play_y;
    float depth_offset;
    float tilt_rate;
};
constexpr float play_distance_floor = 132.6f;
constexpr Twin close_view{15.6f, 20.0f, 150.0f, 15.6f, std::bit_cast<float>(0x425A6666u), pitch_per_unit};
constexpr Twin high_view{
    0.0f, 0.0f, 190.0f, 0.0f, std::bit_cast<float>(0x41F99999u), std::bit_cast<float>(0x3CC90FDBu)};

// The views that call another mode keep their record and aim, and the
// shot they call, across the call.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_aim = frame_record + 4;
constexpr uint32_t frame_shot = frame_aim + 4;
constexpr uint32_t frame_size = frame_shot + 4;

float aim_float(uint8_t* rdram, uint32_t aim, uint32_t offset) { return read_float(rdram, aim + offset); }
void set_aim(uint8_t* rdram, uint32_t aim, uint32_t offset, float value) { write_float(rdram, aim + offset, value); }
uint32_t& camera_word(uint8_t* rdram, uint32_t record, uint32_t offset) { return word(rdram, record + offset); }
float camera_float(uint8_t* rdram, uint32_t record, uint32_t offset) { return read_float(rdram, record + offset); }

bool set_up_phase(uint8_t* rdram) { return word(rdram, play_state) <= phase_set_up; }

// Every base view frames the play and takes its own angles.
void preamble(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    set_arguments(ctx, record, aim);
    ovl_a_func_80319D60(rdram, ctx);
    set_base_view_angles(rdram, record, camera_word(rdram, record, camera_field::mode));
}

float widest(uint8_t* rdram, uint32_t aim, float third) {
    return std::max(
        {aim_float(rdram, aim, aim_field::width_distance), aim_float(rdram, aim, aim_field::depth_distance), third});
}

void tilt(uint8_t* rdram, uint32_t record, float by) {
    write_float(rdram, record + camera_field::goal_pitch, camera_float(rdram, record, camera_field::goal_pitch) - by);
}

uint32_t twin_view(uint8_t* rdram, dideve_context* ctx, const Twin& twin) {
    const uint32_t record = low(ctx->r4);
    const uint32_t aim = low(ctx->r5);
    preamble(rdram, ctx, record, aim);
    if (set_up_phase(rdram)) {
        set_aim(rdram, aim, aim_field::x, scrimmage_x(rdram));
        set_aim(rdram, aim, aim_field::y, twin.set_up_y);
        set_aim(rdram, aim, aim_field::z, twin.set_up_z);
        set_aim(rdram, aim, aim_field::distance, twin.set_up_distance);
        return set_up_flags;
    }
    set_aim(rdram, aim, aim_field::y, twin.play_y);
    const float e =
        std::clamp(read_float(rdram, camera_holder_depth) / 3.0f - twin.depth_offset, -twin.depth_offset, 0.0f);
    tilt(rdram, record, e * twin.tilt_rate);
    set_aim(rdram, aim, aim_field::distance, widest(rdram, aim, e + play_distance_floor));
    return in_play_flags;
}

// A pass or catch in play: the view stands back, further the wider the
// holder or ball is across the field. Returns the depth the side limit
// centres on.
float stand_back(uint8_t* rdram, uint32_t aim, float depth) {
    const int32_t kind = signed_word(rdram, aim + aim_field::subject_kind);
    set_aim(rdram, aim, aim_field::z, aim_float(rdram, aim, aim_field::z) + pass_step_back);
    float distance = view_size(rdram, 1);
    const int32_t holder = signed_word(rdram, ball_carrier);
    // The catch is the holder's: without a holder there is no one to stand
    // back from.
    if (kind == catch_kind && is_player(rdram, holder)) {
        const double side = std::fabs(read_float(rdram, player_at(static_cast<uint32_t>(holder)) + player::pos_z));
        distance = static_cast<float>(static_cast<double>(distance) + side * read_double(rdram, catch_side_scale));
        depth = aim_float(rdram, aim, aim_field::player_depth + 4 * static_cast<uint32_t>(holder));
    } else if (kind == long_pass_kind) {
        const double side = std::fabs(read_float(rdram, ball + ball_field::pos_z));
        distance = static_cast<float>(static_cast<double>(distance) + side * read_double(rdram, pass_side_scale));
        word(rdram, aim + aim_field::gains) = long_pass_gains;
    }
    set_aim(rdram, aim, aim_field::distance, distance);
    return depth;
}

bool passing(uint8_t* rdram, uint32_t aim) {
    if (signed_word(rdram, aim + aim_field::subject_kind) == catch_kind)
        return true;
    return as_signed(word(rdram, ball_carrier)) < 0 && word(rdram, ball_ticks) != 0 &&
           (word(rdram, play_flags) & flag_regular_kickoff) == 0 &&
           word(rdram, ball + ball_field::kind) != ball_situation_kicked;
}

// The side limit and the look-at across kept inside it.
uint32_t limit_sides(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim, float limit, float depth) {
    const float sin_pitch = camera_float(rdram, record, camera_field::sin_pitch);
    const float cos_pitch = camera_float(rdram, record, camera_field::cos_pitch);
    const float t = sin_pitch == 0.0f ? 0.0f : aim_float(rdram, aim, aim_field::y) / sin_pitch;
    const float r = (aim_float(rdram, aim, aim_field::distance) - t) * read_float(rdram, camera_view_sin_a) /
                        read_float(rdram, camera_view_sin_b) +
                    t * cos_pitch;
    if (aim_float(rdram, aim, aim_field::z) - r < far_side_line)
        set_aim(rdram, aim, aim_field::z, r + far_side_line);
    const uint32_t phase = word(rdram, play_state);
    if (phase == phase_over || phase == phase_match_over) {
        if (as_signed(word(rdram, camera_side_pick)) < 0)
            word(rdram, camera_side_pick) = draw(rdram, ctx, 3);
        const int32_t holder = signed_word(rdram, ball_carrier);
        const uint32_t across = aim_field::player_across + 4 * static_cast<uint32_t>(holder);
        const float v = holder < 0 ? depth : aim_float(rdram, aim, across);
        limit = std::max(limit, std::fabs(v * holder_margin));
    }
    if (limit == 0.0f) {
        const int32_t kind = signed_word(rdram, aim + aim_field::subject_kind);
        const float room = kind == long_pass_kind || kind == catch_kind ? view_size(rdram, 3) : view_size(rdram, 2);
        limit = (aim_float(rdram, aim, aim_field::z) - depth) * cos_pitch * 0.5f + room;
    }
    const float half = aim_float(rdram, aim, aim_field::distance) * 0.5f;
    if (half > limit) {
        set_aim(rdram, aim, aim_field::x, 0.0f);
    } else {
        if (aim_float(rdram, aim, aim_field::x) - half < -limit)
            set_aim(rdram, aim, aim_field::x, half - limit);
        if (aim_float(rdram, aim, aim_field::x) + half > limit)
            set_aim(rdram, aim, aim_field::x, limit - half);
    }
    return in_play_flags;
}

// What the side-limit view decided: its flags, or the shot (3 or 20) whose
// flags it hands on instead.
struct Outcome {
    uint32_t flags;
    uint32_t shot;
};

// Between plays the view waits on the line, or hands over to the shot that
// opens the next play or closes the last.
Outcome between_plays(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const int32_t after = as_signed(camera_word(rdram, record, camera_field::after_play));
    const bool kickoff = word(rdram, play_kind) == kind_kickoff;
    if (after == 0) {
        word(rdram, camera_side_pick) = static_cast<uint32_t>(-1);
        return {in_play_flags, 0};
    }
    if (kickoff && (word(rdram, play_flags) & flag_regular_kickoff) != 0)
        camera_word(rdram, record, camera_field::kickoff_view) = 1;
    if (after < 2) {
        if (kickoff || word(rdram, game_phase) != 0) {
            word(rdram, camera_side_pick) = static_cast<uint32_t>(-1);
            return {kickoff_flags, 0};
        }
        camera_word(rdram, record, camera_field::mode) = shot_mode_3;
        return {0, shot_mode_3};
    }
    if (camera_float(rdram, record, camera_field::yaw) != camera_float(rdram, record, camera_field::goal_yaw))
        apply_yaw(rdram, ctx, camera_float(rdram, record, camera_field::goal_yaw), record);
    if (camera_float(rdram, record, camera_field::pitch) != camera_float(rdram, record, camera_field::goal_pitch))
        apply_pitch(rdram, ctx, camera_float(rdram, record, camera_field::goal_pitch), record);
    return {0, shot_mode_20};
}

Outcome side_limit_view(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    preamble(rdram, ctx, record, aim);
    float limit = view_size(rdram, 2);
    set_aim(rdram, aim, aim_field::y, field_look_height);
    float e = read_float(rdram, camera_holder_depth) / 3.0f;
    e = e > 0.0f ? 0.0f : std::max(e, read_float(rdram, deepest_tilt));
    tilt(rdram, record, e * pitch_per_unit);
    set_aim(rdram, aim, aim_field::distance, widest(rdram, aim, e + view_size(rdram, 0)));
    float depth = aim_float(rdram, aim, aim_field::z);
    const uint32_t phase = word(rdram, play_state);
    if (phase <= phase_set_up) {
        if (word(rdram, play_flags) != flag_regular_kickoff) {
            set_aim(rdram, aim, aim_field::distance, view_size(rdram, 1));
            if (word(rdram, play_kind) == kind_kickoff)
                set_aim(rdram, aim, aim_field::z, aim_float(rdram, aim, aim_field::z) + kickoff_step_back);
        }
        return between_plays(rdram, ctx, record);
    }
    if ((phase == phase_live || phase == phase_onside) && passing(rdram, aim)) {
        depth = stand_back(rdram, aim, depth);
        limit = 0.0f;
    }
    return {limit_sides(rdram, ctx, record, aim, limit, depth), 0};
}

} // namespace

extern "C" {

// The side-limit view: a0 = the camera record, a1 = its aim; v0 the flags.
void ovl_a_func_8031AAC0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031AAC0, 0x8031AAC0) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_aim) = low(ctx->r5);
        {
            const Outcome outcome = side_limit_view(rdram, ctx, low(ctx->r4), low(ctx->r5));
            set_result(ctx, outcome.flags);
            frame_word(rdram, ctx, frame_shot) = outcome.shot;
        }
        if (frame_word(rdram, ctx, frame_shot) != 0 && mode_function(rdram, frame_word(rdram, ctx, frame_shot)) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_record), frame_word(rdram, ctx, frame_aim));
            QUARN_CALL_INDIRECT(shot, mode_function(rdram, frame_word(rdram, ctx, frame_shot)));
        }
        close_frame(ctx, frame_size);
    }
}

// The close and the high view: a0 = the camera record, a1 = its aim.
void ovl_a_func_8031B1D4(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, twin_view(rdram, ctx, close_view)); }
void ovl_a_func_8031B480(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, twin_view(rdram, ctx, high_view)); }

// The cut to the base view: a0 = the camera record, a1 = its aim; v0 the
// base view's flags with a cut.
void ovl_a_func_8031D33C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031D33C, 0x8031D33C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_aim) = low(ctx->r5);
        ovl_a_func_80319D60(rdram, ctx);
        camera_word(rdram, frame_word(rdram, ctx, frame_record), camera_field::mode) =
            camera_word(rdram, frame_word(rdram, ctx, frame_record), camera_field::base_mode);
        set_result(ctx, 0);
        if (mode_function(rdram, camera_word(rdram, frame_word(rdram, ctx, frame_record), camera_field::mode)) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_record), frame_word(rdram, ctx, frame_aim));
            QUARN_CALL_INDIRECT(base_view, mode_function(rdram, camera_word(rdram, frame_word(rdram, ctx, frame_record),
                                                                            camera_field::mode)));
        }
        {
            const uint32_t flags = low(ctx->r2) | cut_flags;
            const uint32_t record = frame_word(rdram, ctx, frame_record);
            apply_yaw(rdram, ctx, camera_float(rdram, record, camera_field::goal_yaw), record);
            apply_pitch(rdram, ctx, camera_float(rdram, record, camera_field::goal_pitch), record);
            write_float(rdram, camera_height_bias, 0.0f);
            set_result(ctx, flags);
        }
        close_frame(ctx, frame_size);
    }
}

// The parked view: the camera looks away from the field and nothing moves
// it.
void ovl_a_func_8031D2FC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const float eye[] = {-1000.0f, -10.0f, 0.0f};
    const float target[] = {-900.0f, -75.0f, 0.0f};
    for (uint32_t axis = 0; axis < 3; ++axis) {
        write_float(rdram, record + camera_field::eye + 4 * axis, eye[axis]);
        write_float(rdram, record + camera_field::target + 4 * axis, target[axis]);
    }
    set_result(ctx, 0);
}
}
