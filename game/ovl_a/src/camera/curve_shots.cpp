// Scripted shots whose eye runs along a cubic curve: a swing from the
// present eye to a view of the subject, bent by two path points, and a
// fly-by through four control points set around the subject.
#include "camera_math.hpp"
#include "shot_steps.hpp"

#include <ovl_a/camera_names.hpp>

#include <algorithm>
#include <cmath>

using namespace ovl_a;
using namespace ovl_a::camera_shots;

namespace {

constexpr uint32_t swing_from_heading_mode = 7;
constexpr uint32_t swing_at_look_at_mode = 9;
constexpr uint32_t fly_by_from_heading_mode = 10;
constexpr uint32_t fly_by_in_place_mode = 12;
constexpr float swing_height = 10.4f;
constexpr float fly_by_height = 13.0f;
constexpr float low_look = 0.4f;
constexpr uint32_t swing_flags = motion::spring_position | motion::move_position | motion::yaw_from_eye;
constexpr uint32_t fly_by_flags = motion::yaw_from_eye;
// The curve's four points in the shot's scratch.
constexpr uint32_t control_at(uint32_t i) { return camera_field::shot_work + 12 * i; }

void read_curve(uint8_t* rdram, uint32_t record, Point (&control)[4]) {
    for (uint32_t i = 0; i < 4; ++i)
        control[i] = read_point(rdram, record + control_at(i));
}

// A path point (p, q, r) turned into the plane of the way from the eye to
// where the swing ends: q and r tilt by its slope, p and r turn by its
// heading.
Point bend(Point t, float a, float b, float ux, float uz) {
    const Point tilted{t.x, a * t.z + b * t.y, b * t.z - a * t.y};
    return {uz * tilted.x + ux * tilted.z, tilted.y, uz * tilted.z - ux * tilted.x};
}

// The eye at the end of a view `distance` back from `q` along the shot's
// yaw and pitch.
Point view_back_from(uint8_t* rdram, dideve_context* ctx, uint32_t record, Point q) {
    const float yaw = read_float(rdram, record + camera_field::shot_yaw);
    const float pitch = read_float(rdram, record + camera_field::shot_pitch);
    const float distance = read_float(rdram, record + camera_field::shot_distance);
    const float across = cosine(rdram, ctx, pitch) * distance;
    return q -
           Point{across * sine(rdram, ctx, yaw), distance * sine(rdram, ctx, pitch), across * cosine(rdram, ctx, yaw)};
}

void start_swing(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t mode) {
    make_shot_yaw_absolute(rdram, record, mode == swing_from_heading_mode);
    if (mode == swing_from_heading_mode)
        mirror_shot_yaw(rdram, record);
    Point q = subject_position(rdram, record);
    if (mode == swing_at_look_at_mode) {
        q = read_point(rdram, record + camera_field::target);
        write_point(rdram, record + camera_field::target, subject_position(rdram, record));
        write_float(rdram, record + camera_field::distance, read_float(rdram, record + camera_field::shot_distance));
    }
    write_float(rdram, shot_swing_height, q.y);
    const Point start = read_point(rdram, record + camera_field::eye);
    const Point end = view_back_from(rdram, ctx, record, q);
    const Point way = end - start;
    const float level = std::sqrt(way.x * way.x + way.z * way.z);
    const float length = std::sqrt(level * level + way.y * way.y);
    // A swing that goes nowhere has no bend, and one straight up or down
    // no heading: the curve keeps to the way itself rather than dividing
    // by nothing.
    const float a = length == 0.0f ? 0.0f : way.y / length;
    const float b = length == 0.0f ? 0.0f : level / length;
    const float ux = level == 0.0f ? 0.0f : way.x / level;
    const float uz = level == 0.0f ? 1.0f : way.z / level;
    const uint32_t path = word(rdram, record + camera_field::shot_path);
    const Point first = bend(read_point(rdram, path), a, b, ux, uz);
    const Point second = bend(read_point(rdram, path + 12), a, b, ux, uz);
    write_point(rdram, record + control_at(0), start);
    write_point(rdram, record + control_at(1), start + length * first);
    write_point(rdram, record + control_at(2), start + length * second);
    write_point(rdram, record + control_at(3), end);
    clear_position_accelerations(rdram, record);
}

// The curve's far end moves with the look-at point, its inner points by a
// third and two thirds of it.
void carry_curve(uint8_t* rdram, uint32_t record) {
    const float vx = read_float(rdram, record + camera_field::target_vel);
    const float vz = read_float(rdram, record + camera_field::target_vel + 8);
    for (uint32_t i = 1; i < 4; ++i) {
        const float share = static_cast<float>(i) / 3.0f;
        const uint32_t at = record + control_at(i);
        write_float(rdram, at, read_float(rdram, at) + share * vx);
        write_float(rdram, at + 8, read_float(rdram, at + 8) + share * vz);
    }
}

uint32_t swing(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    uint32_t& tick = word(rdram, record + camera_field::shot_tick);
    if (tick >= word(rdram, record + camera_field::shot_ticks))
        return return_to_base(rdram, ctx, record, aim);
    const uint32_t mode = word(rdram, record + camera_field::mode);
    if (tick == 0)
        start_swing(rdram, ctx, record, mode);
    const Point subject = subject_position(rdram, record);
    const float bias = read_float(rdram, camera_height_bias);
    float look_y = subject.y + swing_height + bias;
    if (mode == swing_at_look_at_mode) {
        word(rdram, aim + aim_field::dead_zones) = path_dead_zones;
        word(rdram, aim + aim_field::gains) = path_gains;
        look_y = std::max(subject.y * low_look, read_float(rdram, shot_swing_height) + bias);
    } else {
        carry_curve(rdram, record);
        word(rdram, aim + aim_field::dead_zones) = shot_dead_zones;
        word(rdram, aim + aim_field::gains) = swing_gains;
    }
    write_float(rdram, record + camera_field::target + 4, look_y);
    write_point(rdram, aim + aim_field::x, {subject.x, look_y, subject.z});
    write_float(rdram, aim + aim_field::distance, read_float(rdram, record + camera_field::distance));
    Point control[4];
    read_curve(rdram, record, control);
    place_on_curve(rdram, record, control);
    tick += 1;
    return swing_flags;
}

uint32_t fly_by(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    uint32_t& tick = word(rdram, record + camera_field::shot_tick);
    if (tick >= word(rdram, record + camera_field::shot_ticks))
        return return_to_base(rdram, ctx, record, aim);
    const uint32_t mode = word(rdram, record + camera_field::mode);
    const Point subject = subject_position(rdram, record);
    if (tick == 0) {
        make_shot_yaw_absolute(rdram, record, mode == fly_by_from_heading_mode);
        const float yaw = read_float(rdram, record + camera_field::shot_yaw);
        const float s = sine(rdram, ctx, yaw);
        const float c = cosine(rdram, ctx, yaw);
        const float distance = read_float(rdram, record + camera_field::shot_distance);
        const uint32_t path = word(rdram, record + camera_field::shot_path);
        for (uint32_t i = 0; i < 4; ++i) {
            const Point p = read_point(rdram, path + 12 * i);
            Point q{distance * (s * p.z + c * p.x), distance * p.y, distance * (c * p.z - s * p.x)};
            if (mode != fly_by_in_place_mode)
                q = q + subject;
            write_point(rdram, record + control_at(i), q);
        }
    }
    write_point(rdram, record + camera_field::target, subject + Point{0.0f, fly_by_height, 0.0f});
    Point control[4];
    read_curve(rdram, record, control);
    place_on_curve(rdram, record, control);
    tick += 1;
    return fly_by_flags;
}

} // namespace

extern "C" {

// The swing: a0 = the camera record, a1 = its aim; v0 the motion flags.
void ovl_a_func_8031BC70(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, swing(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}

// The fly-by: a0 = the camera record, a1 = its aim; v0 the motion flags.
void ovl_a_func_8031C314(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, fly_by(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}
}
