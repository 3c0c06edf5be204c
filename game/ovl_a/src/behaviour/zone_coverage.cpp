// Zone coverage: a target in the zone's box (its middle, a point ahead of
// the one back in it, or ahead of the deepest of several and their middle)
// that moves on with them and is chosen again when a countdown drawn from
// the defence's skill runs out; the defender steers there and faces the
// ball holder once he is on it.
#include "behaviour.hpp"
#include "zone.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

constexpr uint32_t draw_face = 0x40000;
constexpr float least_lead = std::bit_cast<float>(0x41799999u); // 15.6
constexpr float near_edge_lead = 39.0f;
constexpr float deep_zone_yards = 10.0f;
constexpr float on_target = 3.0f;

float ai_float(uint8_t* rdram, uint32_t field) { return read_float(rdram, ai_record(rdram) + field); }
void set_ai_float(uint8_t* rdram, uint32_t field, float value) { write_float(rdram, ai_record(rdram) + field, value); }

struct Target {
    float x, z, step_x, step_z;
    uint32_t marked;
};

bool in_box(uint8_t* rdram, uint32_t index) {
    const float x = float_of(rdram, index, player::pos_x);
    const float z = float_of(rdram, index, player::pos_z);
    return x >= ai_float(rdram, zone::x_min) && x <= ai_float(rdram, zone::x_max) &&
           z >= ai_float(rdram, zone::z_min) && z <= ai_float(rdram, zone::z_max);
}

Target empty_zone_target(uint8_t* rdram) {
    Target t{0.0f, (ai_float(rdram, zone::z_max) + ai_float(rdram, zone::z_min)) * 0.5f, 0.0f, 0.0f,
             word(rdram, ball_carrier)};
    const float x_min = ai_float(rdram, zone::x_min);
    const float x_max = ai_float(rdram, zone::x_max);
    if ((x_max - x_min) * distance_yards <= deep_zone_yards)
        t.x = (x_max + x_min) * 0.5f;
    else
        t.x = word(rdram, offense_team) == 0 ? x_min + near_edge_lead : x_max - near_edge_lead;
    return t;
}

Target find_target(uint8_t* rdram) {
    const float sign = word(rdram, offense_team) == 0 ? 1.0f : -1.0f;
    uint32_t listed[4];
    uint32_t n = 0;
    const uint32_t first = first_attacker(rdram);
    for (uint32_t j = first + 3; j <= first + 6; ++j)
        if (in_box(rdram, j))
            listed[n++] = j;
    if (n == 0)
        return empty_zone_target(rdram);
    if (n == 1) {
        const uint32_t q = listed[0];
        return {float_of(rdram, q, player::pos_x) + sign * cover_lead, float_of(rdram, q, player::pos_z),
                float_of(rdram, q, player::vel_x), float_of(rdram, q, player::vel_z), q};
    }
    uint32_t deepest = listed[0];
    for (uint32_t k = 1; k < n; ++k)
        if (sign * float_of(rdram, listed[k], player::pos_x) > sign * float_of(rdram, deepest, player::pos_x))
            deepest = listed[k];
    const auto average = [&](uint32_t field) {
        float sum = 0.0f;
        for (uint32_t k = 0; k < n; ++k)
            sum += float_of(rdram, listed[k], field);
        return (sum + float_of(rdram, deepest, field)) / static_cast<float>(n + 1);
    };
    Target t{average(player::pos_x) + sign * cover_lead, average(player::pos_z), average(player::vel_x),
             average(player::vel_z), deepest};
    const float deepest_x = float_of(rdram, deepest, player::pos_x);
    if (sign * t.x < sign * deepest_x + least_lead)
        t.x = deepest_x + sign * least_lead;
    return t;
}

// The target this frame: moved on by its step, or chosen again.
void update_target(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const int32_t left = std::max(as_signed(ai_word(rdram, zone::refresh) - word(rdram, frame_step)), 0);
    if (left > 0) {
        ai_word(rdram, zone::refresh) = static_cast<uint32_t>(left);
        set_ai_float(rdram, zone::target_x, ai_float(rdram, zone::target_x) + ai_float(rdram, zone::step_x));
        set_ai_float(rdram, zone::target_z, ai_float(rdram, zone::target_z) + ai_float(rdram, zone::step_z));
        return;
    }
    ai_word(rdram, zone::refresh) = 0;
    const Target t = find_target(rdram);
    word(rdram, record + player::face_target) = t.marked;
    set_ai_float(rdram, zone::target_x, t.x);
    set_ai_float(rdram, zone::target_z, t.z);
    set_ai_float(rdram, zone::step_x, t.step_x);
    set_ai_float(rdram, zone::step_z, t.step_z);
    const uint32_t side = side_without_ball(rdram);
    const int32_t least = skill_entry(rdram, zone_refresh_least, side);
    const int32_t most = skill_entry(rdram, zone_refresh_most, side);
    ai_word(rdram, zone::refresh) =
        static_cast<uint32_t>(least) + draw(rdram, ctx, static_cast<uint32_t>(most - least + 1));
}

// What follows the heading to the target: no stick on it (facing the ball
// holder), else the stick toward it when it is off far enough or the stick
// has settled.
void steer_to_target(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t toward) {
    const float x = ai_float(rdram, zone::target_x);
    const float z = ai_float(rdram, zone::target_z);
    ai_word(rdram, ai::wanted_buttons) = word(rdram, record + player::mode) == role_rusher ? run_button : 0;
    if (distance_to_point(rdram, ctx, record, x, z) < on_target) {
        ai_word(rdram, ai::wanted_stick) = stick_centre;
        const uint32_t holder = word(rdram, ball_carrier);
        if (holder != no_one) {
            word(rdram, record + player::draw_flags) |= draw_face;
            word(rdram, record + player::restore_facing) = bearing_between(rdram, index_of(rdram, record), holder);
        }
        return;
    }
    if (distance_to_point(rdram, ctx, record, x, z) > cover_slack ||
        as_signed(ai_word(rdram, ai::stick_ticks)) >= settled_ticks)
        ai_word(rdram, ai::wanted_stick) = toward;
}

// The frame: the argument slots, the record and the target handed to the
// heading.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_point = frame_record + 4;
constexpr uint32_t frame_size = frame_point + 0x0C;

} // namespace

// a0 a defender's record: steers him to his zone's target.
extern "C" void ovl_a_func_80314A3C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80314A3C, 0x80314A3C) {
        {
            const uint32_t record = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_record) = record;
            word(rdram, record + player::draw_flags) |= draw_marking;
            update_target(rdram, ctx, record);
            set_heading_arguments(rdram, ctx, record, low(ctx->r29) + frame_point, ai_float(rdram, zone::target_x),
                                  ai_float(rdram, zone::target_z));
        }
        QUARN_CALL(heading, func_8028092C);
        steer_to_target(rdram, ctx, frame_word(rdram, ctx, frame_record), stick_code_toward(rdram, low(ctx->r2)));
        close_frame(ctx, frame_size);
    }
}
