// Scripted shots that walk a path of points, one a tick: an eye path
// around the subject, a path turned to start where the eye is, and a path
// from the eye toward a view of the subject.
#include "camera_math.hpp"
#include "shot_steps.hpp"

#include <ovl_a/camera_names.hpp>

#include <cmath>

using namespace ovl_a;
using namespace ovl_a::camera_shots;

namespace {

constexpr uint32_t eye_path_from_heading_mode = 13;
constexpr uint32_t eye_path_fixed_mode = 15;
constexpr uint32_t turned_path_on_subject_mode = 16;
constexpr uint32_t turned_path_free_mode = 18;
constexpr float look_height = 13.0f;
constexpr float low_look = 0.4f;
constexpr float drift_dead_zone = 2.0f;
constexpr float drift_gain = 0.08f;
constexpr float drift_damping = 0.35f;
constexpr int32_t turned_glide_frames = 150;
constexpr uint32_t longest_path = 2001;
constexpr uint32_t entry_size = 12;
constexpr uint32_t path_flags = motion::yaw_from_eye;
constexpr uint32_t follow_flags = motion::spring_position | motion::move_position | motion::yaw_from_eye;

// The re-oriented path's words: the first entry's direction, the eye's
// direction from the look-at, the across scale and the height scale.
constexpr uint32_t first_z = shot_path_frame + 4;
constexpr uint32_t eye_x = shot_path_frame + 8;
constexpr uint32_t eye_z = shot_path_frame + 12;
constexpr uint32_t across_scale = shot_path_frame + 16;
constexpr uint32_t height_scale = shot_path_frame + 20;
// The offset path's words: the way's heading (x, z), its slope (rise,
// run) and the path's scale.
constexpr uint32_t way_z = shot_offset_frame + 4;
constexpr uint32_t way_rise = shot_offset_frame + 8;
constexpr uint32_t way_run = shot_offset_frame + 12;
constexpr uint32_t way_scale = shot_offset_frame + 16;
// The offset path's scratch: the eye and the look-at where it started.
constexpr uint32_t saved_eye = camera_field::shot_work;
constexpr uint32_t saved_look_at = camera_field::shot_work + 12;

float ratio(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

uint32_t& tick_of(uint8_t* rdram, uint32_t record) { return word(rdram, record + camera_field::shot_tick); }
uint32_t path_of(uint8_t* rdram, uint32_t record) { return word(rdram, record + camera_field::shot_path); }
void advance_path(uint8_t* rdram, uint32_t record) { word(rdram, record + camera_field::shot_path) += entry_size; }

// A path shot runs while it has time left (or no limit) and an entry.
bool time_left(uint8_t* rdram, uint32_t record) {
    const uint32_t ticks = word(rdram, record + camera_field::shot_ticks);
    return ticks == 0 || tick_of(rdram, record) < ticks;
}
bool path_runs(uint8_t* rdram, uint32_t record) {
    return time_left(rdram, record) && !all_zero(read_point(rdram, path_of(rdram, record)));
}

// The end of a path: the return cuts.
uint32_t cut_back(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    word(rdram, record + camera_field::glide_ticks) = 0;
    return return_to_base(rdram, ctx, record, aim);
}

uint32_t eye_path(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    if (!path_runs(rdram, record))
        return cut_back(rdram, ctx, record, aim);
    const uint32_t mode = word(rdram, record + camera_field::mode);
    if (tick_of(rdram, record) == 0) {
        make_shot_yaw_absolute(rdram, record, mode == eye_path_from_heading_mode);
        const float yaw = read_float(rdram, record + camera_field::shot_yaw);
        write_float(rdram, shot_path_sin, sine(rdram, ctx, yaw));
        write_float(rdram, shot_path_cos, cosine(rdram, ctx, yaw));
    }
    const float s = read_float(rdram, shot_path_sin);
    const float c = read_float(rdram, shot_path_cos);
    const float distance = read_float(rdram, record + camera_field::shot_distance);
    const Point p = read_point(rdram, path_of(rdram, record));
    const Point offset{distance * (p.z * s + p.x * c), distance * p.y, distance * (p.z * c - p.x * s)};
    const Point subject = subject_position(rdram, record);
    Point look_at = subject;
    Point eye = subject + offset;
    if (mode == eye_path_fixed_mode) {
        look_at.y = subject.y * 0.5f;
        eye = offset;
    }
    look_at.y += look_height;
    write_point(rdram, record + camera_field::target, look_at);
    write_point(rdram, record + camera_field::eye, eye);
    advance_path(rdram, record);
    tick_of(rdram, record) += 1;
    return path_flags;
}

int32_t turned_glide(uint8_t* rdram) {
    const int32_t step = as_signed(word(rdram, frame_step));
    return step == 0 ? 1 : turned_glide_frames / step + 1;
}

void start_turned_path(uint8_t* rdram, uint32_t record, uint32_t aim, uint32_t mode, Point first) {
    const float level = std::sqrt(first.x * first.x + first.z * first.z);
    // A first entry straight above the subject gives the path no direction:
    // it then keeps to the look-at across rather than dividing by nothing.
    const float n = ratio(1.0f, level);
    write_float(rdram, shot_path_frame, first.x * n);
    write_float(rdram, first_z, first.z * n);
    const Point subject = subject_position(rdram, record);
    if (mode == turned_path_on_subject_mode)
        write_point(rdram, record + camera_field::target, subject);
    if (mode != turned_path_free_mode)
        write_point(rdram, aim + aim_field::x, subject);
    const Point from = read_point(rdram, record + camera_field::eye) - read_point(rdram, record + camera_field::target);
    const float length = std::sqrt(from.x * from.x + from.z * from.z);
    write_float(rdram, eye_x, ratio(from.x, length));
    write_float(rdram, eye_z, ratio(from.z, length));
    write_float(rdram, across_scale, length * n);
    write_float(rdram, height_scale, std::fabs(ratio(from.y, first.y)));
    const float wish_y = read_float(rdram, aim + aim_field::y);
    write_float(rdram, aim + aim_field::y, wish_y + look_height);
    plan_glide(rdram, 0, turned_glide(rdram));
    write_float(rdram, aim + aim_field::y, read_float(rdram, aim + aim_field::y) - look_height);
    write_point(rdram, record + camera_field::shot_work, {0.0f, 0.0f, 0.0f});
}

// The look-at follows the subject through the planner, with a drift that
// pulls the wish after the subject outside a small dead zone.
void follow_subject(uint8_t* rdram, uint32_t record, uint32_t aim) {
    const float step = static_cast<float>(as_signed(word(rdram, frame_step)));
    const Point subject = subject_position(rdram, record);
    const Point wish = read_point(rdram, aim + aim_field::x);
    const float errors[] = {subject.x - wish.x, subject.y - wish.y, subject.z - wish.z};
    float drift[3];
    for (uint32_t axis = 0; axis < 3; ++axis) {
        const float e = errors[axis];
        drift[axis] = e > drift_dead_zone    ? step * drift_gain * (e - drift_dead_zone)
                      : e < -drift_dead_zone ? step * drift_gain * (e + drift_dead_zone)
                                             : 0.0f;
    }
    const Point pull{drift[0], drift[1], drift[2]};
    write_point(rdram, record + camera_field::shot_work, drift_damping * pull);
    write_point(rdram, aim + aim_field::x, wish + pull);
    plan_glide(rdram, as_signed(tick_of(rdram, record)), turned_glide(rdram));
    const Point velocity =
        read_point(rdram, record + camera_field::target_vel) + read_point(rdram, record + camera_field::target_acc);
    write_point(rdram, record + camera_field::target_vel, velocity);
    write_point(rdram, record + camera_field::target,
                read_point(rdram, record + camera_field::target) + velocity + pull);
}

uint32_t turned_path(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    if (!path_runs(rdram, record))
        return cut_back(rdram, ctx, record, aim);
    const uint32_t mode = word(rdram, record + camera_field::mode);
    const Point p = read_point(rdram, path_of(rdram, record));
    if (tick_of(rdram, record) == 0)
        start_turned_path(rdram, record, aim, mode, p);
    else if (mode != turned_path_free_mode)
        follow_subject(rdram, record, aim);
    const float fx = read_float(rdram, shot_path_frame);
    const float fz = read_float(rdram, first_z);
    const float hx = read_float(rdram, eye_x);
    const float hz = read_float(rdram, eye_z);
    const float f = p.x * fx + p.z * fz;
    const float g = p.x * fz - p.z * fx;
    const float scale = read_float(rdram, across_scale);
    const Point offset{(f * hx + g * hz) * scale, p.y * read_float(rdram, height_scale), (f * hz - g * hx) * scale};
    write_point(rdram, record + camera_field::eye, read_point(rdram, record + camera_field::target) + offset);
    advance_path(rdram, record);
    tick_of(rdram, record) += 1;
    return path_flags;
}

// The subject of the offset path: the ball is followed in its holder's
// hands.
Point offset_subject(uint8_t* rdram, uint32_t record) {
    const int32_t holder = signed_word(rdram, ball_carrier);
    if (word(rdram, record + camera_field::subject) == ball && holder >= 0)
        return read_point(rdram, player_at(static_cast<uint32_t>(holder)));
    return subject_position(rdram, record);
}

// The end of the offset path: the return glides.
uint32_t glide_back(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    word(rdram, record + camera_field::glide_ticks) = 2;
    clear_bytes(rdram, record + camera_field::distance_vel, 16);
    clear_position_accelerations(rdram, record);
    return return_to_base(rdram, ctx, record, aim);
}

void place_offset_eye(uint8_t* rdram, uint32_t record, Point p) {
    const float rise = read_float(rdram, way_rise);
    const float run = read_float(rdram, way_run);
    const float t = p.z * run - p.y * rise;
    const float v = p.z * rise + p.y * run;
    const float hx = read_float(rdram, shot_offset_frame);
    const float hz = read_float(rdram, way_z);
    const Point along{p.x * hz + t * hx, v, t * hz - p.x * hx};
    write_point(rdram, record + camera_field::eye,
                read_point(rdram, record + saved_eye) + read_float(rdram, way_scale) * along);
}

// The way from the eye to the wanted view, and the path's scale from the
// depth of its last entry; false when the path has no end marker.
bool start_offset_path(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    write_float(rdram, record + camera_field::shot_yaw,
                camera_math::one_turn(read_float(rdram, record + camera_field::shot_yaw) +
                                      read_float(rdram, record + camera_field::goal_yaw)));
    const Point look_at = read_point(rdram, record + camera_field::target);
    const Point eye = read_point(rdram, record + camera_field::eye);
    write_point(rdram, record + saved_look_at, look_at);
    write_point(rdram, record + saved_eye, eye);
    const float yaw = read_float(rdram, record + camera_field::shot_yaw);
    const float pitch = read_float(rdram, record + camera_field::shot_pitch);
    const float distance = read_float(rdram, record + camera_field::shot_distance);
    const float across = cosine(rdram, ctx, pitch) * distance;
    const Point wanted = look_at - Point{across * sine(rdram, ctx, yaw), distance * sine(rdram, ctx, pitch),
                                         across * cosine(rdram, ctx, yaw)};
    const Point way = wanted - eye;
    const float level = std::sqrt(way.x * way.x + way.z * way.z);
    const float length = std::sqrt(level * level + way.y * way.y);
    write_float(rdram, shot_offset_frame, ratio(way.x, level));
    write_float(rdram, way_z, ratio(way.z, level));
    write_float(rdram, way_rise, ratio(way.y, length));
    write_float(rdram, way_run, ratio(level, length));
    const uint32_t path = path_of(rdram, record);
    uint32_t end = 0;
    while (end < longest_path && !all_zero(read_point(rdram, path + entry_size * end)))
        ++end;
    if (end == longest_path)
        return false;
    // The marker found at the first entry leaves no last entry to scale by.
    const float last_depth = end == 0 ? 0.0f : read_float(rdram, path + entry_size * (end - 1) + 8);
    write_float(rdram, way_scale, ratio(length, last_depth));
    write_point(rdram, record + camera_field::target, offset_subject(rdram, record));
    clear_position_accelerations(rdram, record);
    write_float(rdram, record + camera_field::distance, distance);
    place_offset_eye(rdram, record, {0.0f, 0.0f, 0.0f});
    return true;
}

uint32_t follow_offset_subject(uint8_t* rdram, uint32_t record, uint32_t aim) {
    const Point subject = offset_subject(rdram, record);
    const float floor = read_float(rdram, record + saved_look_at + 4);
    write_point(rdram, aim + aim_field::x, {subject.x, std::fmax(low_look * subject.y, floor), subject.z});
    if (read_float(rdram, record + camera_field::target + 4) < floor)
        write_float(rdram, record + camera_field::target + 4, floor);
    tick_of(rdram, record) += 1;
    return follow_flags;
}

uint32_t offset_path(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    if (!time_left(rdram, record))
        return glide_back(rdram, ctx, record, aim);
    if (all_zero(read_point(rdram, path_of(rdram, record)))) {
        if (word(rdram, record + camera_field::shot_ticks) == 0)
            return glide_back(rdram, ctx, record, aim);
        return follow_offset_subject(rdram, record, aim);
    }
    if (tick_of(rdram, record) == 0) {
        if (!start_offset_path(rdram, ctx, record))
            return glide_back(rdram, ctx, record, aim);
    } else {
        const Point p = read_point(rdram, path_of(rdram, record));
        advance_path(rdram, record);
        place_offset_eye(rdram, record, p);
        word(rdram, aim + aim_field::dead_zones) = path_dead_zones;
        word(rdram, aim + aim_field::gains) = path_gains;
    }
    return follow_offset_subject(rdram, record, aim);
}

} // namespace

extern "C" {

// The eye path around the subject: a0 = the camera record, a1 = its aim;
// v0 the motion flags.
void ovl_a_func_8031C614(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, eye_path(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}

// The path turned to start where the eye is.
void ovl_a_func_8031C890(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, turned_path(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}

// The path toward an offset view of the subject.
void ovl_a_func_8031CE50(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, offset_path(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}
}
