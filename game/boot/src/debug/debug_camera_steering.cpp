// The debug camera's four steering modes, a0 the held buttons: move the
// eye; orbit the target; fly along the camera's own axes; turn about the
// eye. At rest (yaw, pitch and roll 0) the camera looks along +z.
#include "debug_camera.hpp"

#include <bit>
#include <cmath>

using namespace boot;
using namespace boot::debug_camera;

namespace {

constexpr uint32_t float_matrix_bytes = 0x40;

// The steering frame: the argument area, four float matrices and a point.
constexpr uint32_t steer_frame_size = 0x130;
constexpr uint32_t steer_matrix_a = 0x20;
constexpr uint32_t steer_matrix_b = steer_matrix_a + float_matrix_bytes;
constexpr uint32_t steer_matrix_c = steer_matrix_b + float_matrix_bytes;
constexpr uint32_t steer_matrix_d = steer_matrix_c + float_matrix_bytes;
constexpr uint32_t steer_point = steer_matrix_d + float_matrix_bytes;

constexpr float full_turn = 360.0f;
constexpr float steepest_pitch = 90.0f;
constexpr float held_pitch = 89.0f;
constexpr double step_growth = 1.05;
constexpr int32_t far_beyond_distance = 3000;

uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// guRotateF(matrix, degrees, axis).
void rotation(uint8_t* rdram, dideve_context* ctx, uint32_t matrix, float degrees, Vector axis) {
    set_arguments(ctx, matrix, bits(degrees), bits(axis.x), bits(axis.y));
    outgoing_argument(rdram, ctx, fifth_argument) = bits(axis.z);
    guRotateF(rdram, ctx);
}

// guMtxXFMF(matrix, point) into the frame's point.
Vector transform(uint8_t* rdram, dideve_context* ctx, uint32_t matrix, Vector point) {
    const uint32_t out = low(ctx->r29) + steer_point;
    set_arguments(ctx, matrix, bits(point.x), bits(point.y), bits(point.z));
    outgoing_argument(rdram, ctx, fifth_argument) = out;
    outgoing_argument(rdram, ctx, sixth_argument) = out + 4;
    outgoing_argument(rdram, ctx, seventh_argument) = out + 8;
    guMtxXFMF(rdram, ctx);
    return read_vector(rdram, out);
}

// guMtxCatF(a, b, result).
void concatenate(uint8_t* rdram, dideve_context* ctx, uint32_t a, uint32_t b, uint32_t result) {
    set_arguments(ctx, a, b, result);
    guMtxCatF(rdram, ctx);
}

float arc(uint8_t* rdram, dideve_context* ctx, dideve_func_t* routine, float value) {
    ctx->f12.fl = std::fmax(-1.0f, std::fmin(1.0f, value));
    routine(rdram, ctx);
    return static_cast<float>(static_cast<double>(ctx->f0.fl) * read_double(rdram, debug_camera_degrees));
}

float sign(bool plus, bool minus) { return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f); }

// The keys move by the step once each, in the order right, left.
float moved(float value, uint32_t buttons, uint32_t plus, uint32_t minus, float by) {
    if ((buttons & plus) != 0)
        value = value + by;
    if ((buttons & minus) != 0)
        value = value - by;
    return value;
}

// The camera's length from eye to target, at least 1, and the yaw and pitch
// that look from the eye at the target; far follows the distance.
void aim_at_target(uint8_t* rdram, dideve_context* ctx) {
    const double threshold = read_double(rdram, debug_camera_threshold);
    const Vector eye = read_vector(rdram, debug_camera_eye);
    const Vector target = read_vector(rdram, debug_camera_target);
    const Vector view{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float squared = view.x * view.x + view.y * view.y + view.z * view.z;
    float distance = static_cast<double>(squared) > threshold ? std::sqrt(squared) : 0.0f;
    if (distance < 1.0f)
        distance = 1.0f;
    write_float(rdram, debug_camera_distance, distance);
    write_float(rdram, debug_camera_pitch, arc(rdram, ctx, func_80004948, -view.y / distance));
    const float level = view.x * view.x + view.z * view.z;
    if (static_cast<double>(level) > threshold) {
        const float yaw = arc(rdram, ctx, func_80004928, view.z / std::sqrt(level));
        write_float(rdram, debug_camera_yaw, view.x < 0.0f ? full_turn - yaw : yaw);
    }
    write_float(rdram, debug_camera_roll, 0.0f);
    word(rdram, debug_camera_far) =
        static_cast<uint32_t>(wrapping_add(truncate_to_word(distance), far_beyond_distance));
}

} // namespace

void debug_camera::update_step(uint8_t* rdram, Step step, bool keys_held) {
    float value = 1.0f;
    if (keys_held) {
        value = static_cast<float>(static_cast<double>(read_float(rdram, step.address)) * step_growth);
        if (value > step.limit)
            value = step.limit;
    }
    write_float(rdram, step.address, value);
}

void debug_camera::turn(uint8_t* rdram, uint32_t buttons, float by) {
    float yaw = moved(read_float(rdram, debug_camera_yaw), buttons, button_right, button_left, by);
    if (yaw >= full_turn)
        yaw = yaw - full_turn;
    if (yaw < 0.0f)
        yaw = yaw + full_turn;
    float pitch = moved(read_float(rdram, debug_camera_pitch), buttons, button_up, button_down, by);
    if (pitch >= steepest_pitch)
        pitch = held_pitch;
    if (pitch <= -steepest_pitch)
        pitch = -held_pitch;
    write_float(rdram, debug_camera_yaw, yaw);
    write_float(rdram, debug_camera_pitch, pitch);
}

Vector debug_camera::orbit(uint8_t* rdram, dideve_context* ctx, float z) {
    const uint32_t matrix = low(ctx->r29) + steer_matrix_a;
    rotation(rdram, ctx, matrix, read_float(rdram, debug_camera_pitch), {1.0f, 0.0f, 0.0f});
    const Vector pitched = transform(rdram, ctx, matrix, {0.0f, 0.0f, z});
    rotation(rdram, ctx, matrix, read_float(rdram, debug_camera_yaw), {0.0f, 1.0f, 0.0f});
    return transform(rdram, ctx, matrix, pitched);
}

// Mode 0: the direction pad moves the eye along x and y, C-up and C-down
// along z; the camera then looks at the target from there.
extern "C" void func_80014F7C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t buttons = low(ctx->r4);
    const FrameScope frame(ctx, steer_frame_size);
    const float step = read_float(rdram, position_step.address);
    Vector eye = read_vector(rdram, debug_camera_eye);
    eye.x = moved(eye.x, buttons, button_right, button_left, step);
    eye.y = moved(eye.y, buttons, button_up, button_down, step);
    eye.z = moved(eye.z, buttons, button_c_up, button_c_down, step);
    write_vector(rdram, debug_camera_eye, eye);
    update_step(rdram, position_step, (buttons & direction_pad) != 0);
    aim_at_target(rdram, ctx);
}

// Mode 1: the direction pad orbits the eye around the target, C-up and
// C-down bring it nearer and take it away.
extern "C" void func_80015208(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t buttons = low(ctx->r4);
    const FrameScope frame(ctx, steer_frame_size);
    turn(rdram, buttons, read_float(rdram, angle_step.address));
    const float step = read_float(rdram, position_step.address);
    float distance = read_float(rdram, debug_camera_distance);
    if ((buttons & button_c_up) != 0) {
        distance = distance - step;
        if (distance <= 0.0f)
            distance = 1.0f;
    }
    if ((buttons & button_c_down) != 0)
        distance = distance + step;
    write_float(rdram, debug_camera_distance, distance);
    update_step(rdram, angle_step, (buttons & direction_pad) != 0);
    update_step(rdram, position_step, (buttons & c_up_down) != 0);
    const Vector target = read_vector(rdram, debug_camera_target);
    const Vector offset = orbit(rdram, ctx, -distance);
    write_vector(rdram, debug_camera_eye, {target.x + offset.x, target.y + offset.y, target.z + offset.z});
}

// Mode 2: one position step along the camera's own x (right, left), y (up,
// down) and z (C-up forward, C-down back), turned by roll, pitch and yaw;
// eye and target move together.
extern "C" void func_80015614(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t buttons = low(ctx->r4);
    const FrameScope frame(ctx, steer_frame_size);
    const float step = read_float(rdram, position_step.address);
    const Vector offset{step * sign((buttons & button_right) != 0, (buttons & button_left) != 0),
                        step * sign((buttons & button_up) != 0, (buttons & button_down) != 0),
                        step * sign((buttons & button_c_up) != 0, (buttons & button_c_down) != 0)};
    const uint32_t a = low(ctx->r29) + steer_matrix_a;
    const uint32_t b = low(ctx->r29) + steer_matrix_b;
    const uint32_t c = low(ctx->r29) + steer_matrix_c;
    const uint32_t d = low(ctx->r29) + steer_matrix_d;
    const Vector eye = read_vector(rdram, debug_camera_eye);
    rotation(rdram, ctx, a, read_float(rdram, debug_camera_roll), {0.0f, 0.0f, 1.0f});
    rotation(rdram, ctx, b, read_float(rdram, debug_camera_pitch), {1.0f, 0.0f, 0.0f});
    concatenate(rdram, ctx, a, b, c);
    rotation(rdram, ctx, a, read_float(rdram, debug_camera_yaw), {0.0f, 1.0f, 0.0f});
    concatenate(rdram, ctx, c, a, b);
    set_arguments(ctx, d, bits(eye.x), bits(eye.y), bits(eye.z));
    guTranslateF(rdram, ctx);
    concatenate(rdram, ctx, b, d, c);
    const Vector moved_eye = transform(rdram, ctx, c, offset);
    const Vector target = read_vector(rdram, debug_camera_target);
    write_vector(rdram, debug_camera_eye, moved_eye);
    write_vector(
        rdram, debug_camera_target,
        {target.x + (moved_eye.x - eye.x), target.y + (moved_eye.y - eye.y), target.z + (moved_eye.z - eye.z)});
    update_step(rdram, position_step, (buttons & direction_pad) != 0);
}

// Mode 3: the direction pad turns the view about the eye; the target moves.
extern "C" void func_800158C4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t buttons = low(ctx->r4);
    const FrameScope frame(ctx, steer_frame_size);
    turn(rdram, buttons, read_float(rdram, angle_step.address));
    update_step(rdram, angle_step, (buttons & direction_pad) != 0);
    const Vector eye = read_vector(rdram, debug_camera_eye);
    const Vector offset = orbit(rdram, ctx, read_float(rdram, debug_camera_distance));
    write_vector(rdram, debug_camera_target, {eye.x + offset.x, eye.y + offset.y, eye.z + offset.z});
}
