// The camera's angles and view basis: a yaw brought into one turn, a pitch
// kept short of straight up or down, both applied with their sines and
// cosines, and the basis rebuilt from the eye, the look-at point and the up
// point.
#include "camera_math.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/names.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

using namespace ovl_a;

namespace {

// Beyond this size a yaw is brought into one turn by the remainder at once:
// stepping a turn at a time no longer changes such a float.
constexpr float stepped_range = 1.0e6f;

// The base views' angles: facing the goal the team with the ball next
// attacks, from the side line, or from straight above.
constexpr float quarter_turn = std::bit_cast<float>(0x3FC90FDBu);
constexpr float three_quarter_turn = std::bit_cast<float>(0x4096CBE5u);
constexpr float half_turn = std::bit_cast<float>(0x40490FDBu);
constexpr float view_pitches[] = {std::bit_cast<float>(0xBEDF66F4u), std::bit_cast<float>(0xBF1C61ABu),
                                  std::bit_cast<float>(0xBFC7F1E7u)};

float call_float(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, float argument) {
    ctx->f12.fl = argument;
    function(rdram, ctx);
    return ctx->f0.fl;
}

// Stores an angle as the goal and the current one, with its sine and cosine.
void apply(uint8_t* rdram, dideve_context* ctx, float angle, uint32_t at, uint32_t goal, uint32_t current,
           uint32_t sine) {
    write_float(rdram, at + goal, angle);
    write_float(rdram, at + current, angle);
    write_float(rdram, at + sine, call_float(rdram, ctx, __sinf_dideve, angle));
    write_float(rdram, at + sine + 4, call_float(rdram, ctx, __cosf_dideve, angle));
}

struct Vector {
    float x;
    float y;
    float z;
};

Vector point_at(uint8_t* rdram, uint32_t field) {
    return {read_float(rdram, camera + field), read_float(rdram, camera + field + 4),
            read_float(rdram, camera + field + 8)};
}

Vector minus(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vector cross(Vector a, Vector b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A vector of no length (the eye on the look-at point) stays as it is
// rather than becoming a division by nothing.
Vector normalised(Vector v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

void write_row(uint8_t* rdram, uint32_t row, Vector v) {
    const uint32_t at = camera + camera_field::basis + 16 * row;
    write_float(rdram, at, v.x);
    write_float(rdram, at + 4, v.y);
    write_float(rdram, at + 8, v.z);
    write_float(rdram, at + 12, 0.0f);
}

} // namespace

namespace ovl_a::camera_math {

float one_turn(float angle) {
    // An angle that is no number of turns has no direction: it is none.
    if (!std::isfinite(angle))
        return 0.0f;
    if (std::fabs(angle) >= stepped_range)
        angle = std::fmod(angle, full_turn_radians);
    while (angle < 0.0f)
        angle += full_turn_radians;
    while (angle >= full_turn_radians)
        angle -= full_turn_radians;
    return angle;
}

float within_pitch(float angle) { return std::clamp(angle, -pitch_limit, pitch_limit); }

void apply_yaw(uint8_t* rdram, dideve_context* ctx, float angle, uint32_t record) {
    apply(rdram, ctx, one_turn(angle), record, camera_field::goal_yaw, camera_field::yaw, camera_field::sin_yaw);
}

void apply_pitch(uint8_t* rdram, dideve_context* ctx, float angle, uint32_t record) {
    apply(rdram, ctx, within_pitch(angle), record, camera_field::goal_pitch, camera_field::pitch,
          camera_field::sin_pitch);
}

uint32_t mode_function(uint8_t* rdram, uint32_t mode) {
    return mode < camera_modes ? word(rdram, camera_mode_table + 4 * mode) : 0;
}

float view_size(uint8_t* rdram, uint32_t entry) {
    const uint32_t shared = word(rdram, shared_team_humans) != 0 ? 1 : 0;
    const uint32_t side = word(rdram, side_port_bonus) != 0 ? 1 : 0;
    return read_float(rdram, camera_view_table + 16 * entry + 8 * shared + 4 * side);
}

bool is_player(uint8_t* rdram, int32_t index) {
    return index >= 0 && static_cast<uint32_t>(index) < std::min(word(rdram, player_count), 2 * players_per_team);
}

float scrimmage_x(uint8_t* rdram) {
    const int32_t line = signed_word(rdram, scrimmage_yard);
    const int32_t yard = word(rdram, offense_team) == 0 ? line : 100 - line;
    return static_cast<float>(yard) * units_per_yard - half_field;
}

void set_base_view_angles(uint8_t* rdram, uint32_t record, uint32_t view) {
    if (view >= base_views)
        return;
    const float facing_goal = word(rdram, possession_next) == 0 ? quarter_turn : three_quarter_turn;
    write_float(rdram, record + camera_field::goal_yaw, view == 1 ? half_turn : facing_goal);
    write_float(rdram, record + camera_field::goal_pitch, view_pitches[view]);
}

// The basis: side = (up point - eye) x (target - eye), forward = target -
// eye, both normalised, and up = forward x side.
void rebuild_basis(uint8_t* rdram) {
    const Vector eye = point_at(rdram, camera_field::eye);
    const Vector ahead = minus(point_at(rdram, camera_field::target), eye);
    const Vector above = minus(point_at(rdram, camera_field::up_point), eye);
    const Vector side = normalised(cross(above, ahead));
    const Vector forward = normalised(ahead);
    write_row(rdram, 0, side);
    write_row(rdram, 1, cross(forward, side));
    write_row(rdram, 2, forward);
}

void aim_to_world(uint8_t* rdram) {
    const float s = read_float(rdram, camera + camera_field::sin_yaw);
    const float c = read_float(rdram, camera + camera_field::cos_yaw);
    const float u = read_float(rdram, camera_aim + aim_field::x);
    const float w = read_float(rdram, camera_aim + aim_field::z);
    write_float(rdram, camera_aim + aim_field::x, w * s + u * c);
    write_float(rdram, camera_aim + aim_field::z, w * c - u * s);
}

} // namespace ovl_a::camera_math

using namespace ovl_a::camera_math;

extern "C" {

// f12 an angle; f0 the same direction in [0, 2π).
void ovl_a_func_80318FF8(uint8_t*, dideve_context* ctx) { ctx->f0.fl = one_turn(ctx->f12.fl); }

// f12 a pitch; f0 the pitch within 89 degrees of level.
void ovl_a_func_8031904C(uint8_t*, dideve_context* ctx) { ctx->f0.fl = within_pitch(ctx->f12.fl); }

// f12 a yaw to apply now.
void ovl_a_func_80318DF4(uint8_t* rdram, dideve_context* ctx) { apply_yaw(rdram, ctx, ctx->f12.fl); }

// f12 a pitch to apply now.
void ovl_a_func_80318E48(uint8_t* rdram, dideve_context* ctx) { apply_pitch(rdram, ctx, ctx->f12.fl); }

void ovl_a_func_80318E9C(uint8_t* rdram, dideve_context*) { rebuild_basis(rdram); }
}
