/*
 * Puts the ball into flight in game memory and works out the times a flight needs. The launch
 * point and the landing spot are written by separate functions, so both must be given the same
 * starting point for the ball's record to agree. Two quadratic solvers supply the times, one for
 * meeting a moving target on the ground plane and one for a height reaching zero.
 */
#include "ball_flight.hpp"

#include <cmath>

namespace ovl_a::flight {

namespace {

constexpr float never = 150.0f;

} // namespace

void launch_from(uint8_t* rdram, const Point& from) {
    for (uint32_t base : {ball + ball_field::launch_x, ball + ball_field::pos_x}) {
        write_float(rdram, base, from.x);
        write_float(rdram, base + 4, from.y);
        write_float(rdram, base + 8, from.z);
    }
}

// Solves |D + V t|^2 = speed_squared t^2, with D the target's offset and V its velocity. A target
// 30 ahead in x, moving off at 1, with speed_squared 4 gives a = -3, b = 60, d = 14400 and roots
// -10 and 30, so the result is 30.
float intercept_time(const Point& from, float at_x, float at_z, float vx, float vz, float speed_squared) {
    const float dx = at_x - from.x;
    const float dz = at_z - from.z;
    const float a = vx * vx + vz * vz - speed_squared;
    const float b = 2.0f * (dx * vx + dz * vz);
    const float d = b * b + (dx * dx + dz * dz) * -4.0f * a;
    if (d < 0.0f)
        return never;
    const float root = std::sqrt(d);
    float r1 = (root - b) / (2.0f * a);
    float r2 = (-b - root) / (2.0f * a);
    if (!(r1 > 0.0f) && !(r2 > 0.0f)) {
        r1 = never;
        r2 = never;
    }
    // Two positive roots need a target faster than the ball, and the later meeting is taken. The
    // pair of never values leaves here too.
    if (r1 > 0.0f && r2 > 0.0f)
        return r1 > r2 ? r1 : r2;
    return r1 > 0.0f ? r1 : r2;
}

void write_flight(uint8_t* rdram, const Point& from, float vx, float vy, float vz, int32_t ticks) {
    write_float(rdram, ball + ball_field::vel_x, vx);
    write_float(rdram, ball + ball_field::vel_y, vy);
    write_float(rdram, ball + ball_field::vel_z, vz);
    const float q = static_cast<float>(ticks);
    // Velocities are per tick: from x = 10 at 0.5 for 40 ticks the ball lands at 30. The landing
    // height is 0 whatever vy is, so the caller's ticks must already fit the fall.
    write_float(rdram, ball + ball_field::land_x, from.x + vx * q);
    write_float(rdram, ball + ball_field::land_y, 0.0f);
    write_float(rdram, ball + ball_field::land_z, from.z + vz * q);
    word(rdram, ball + ball_field::ticks_in_flight) = 0;
    word(rdram, ball + ball_field::planned_ticks) = static_cast<uint32_t>(ticks);
}

float landing_time(uint8_t* rdram, dideve_context* ctx, float a, float b, float c) {
    ctx->f12.fl = a;
    ctx->f14.fl = b;
    // The zeros only fill a0 and a1, so that c arrives in a2.
    set_arguments(ctx, 0, 0, float_bits(c));
    ovl_a_func_80326324(rdram, ctx);
    return ctx->f0.fl;
}

} // namespace ovl_a::flight

using namespace ovl_a;

// f12 a, f14 b, a2 c (float bits): f0 the time t at which a t^2 + b t + c
// is 0, or a sentinel where there is none. The tolerances are the game's
// data; the comparisons are made in double precision.
extern "C" void ovl_a_func_80326324(uint8_t* rdram, dideve_context* ctx) {
    const float a = ctx->f12.fl;
    const float b = ctx->f14.fl;
    const float c = bits_float(low(ctx->r6));
    const double tiny = read_double(rdram, 0x80338B30);
    const double small = read_double(rdram, 0x80338B38);
    const auto magnitude = [](float value) { return std::fabs(static_cast<double>(value)); };
    float t = 0.0f;
    if (magnitude(c) < tiny) {
        t = 0.0f;
    } else if (magnitude(b) < tiny && magnitude(a) < tiny) {
        // Each failure has its own sentinel: 200000 for no t term at all, 300000 for a negative
        // ratio, 100000 for a negative discriminant.
        t = 200000.0f;
    } else if (magnitude(a) < small) {
        t = -c / b;
    } else if (magnitude(b) < small) {
        const float ratio = -c / a;
        t = ratio < 0.0f ? 300000.0f : std::sqrt(ratio);
    } else {
        const float d = b * b + (c * -4.0f) * a;
        if (d < 0.0f) {
            t = 100000.0f;
        } else {
            const float root = std::sqrt(d);
            const float r1 = (root - b) / (2.0f * a);
            const float r2 = (-b - root) / (2.0f * a);
            // Roots of one sign give the one nearer 0, mixed signs the positive one, so t can be
            // negative. With a = -0.5, b = 1, c = 4 the roots are -2 and 4, and t is 4.
            if (r1 < 0.0f && r2 < 0.0f)
                t = r1 > r2 ? r1 : r2;
            else if (r1 >= 0.0f && r2 >= 0.0f)
                t = r1 < r2 ? r1 : r2;
            else
                t = r1 > r2 ? r1 : r2;
        }
    }
    ctx->f0.fl = t;
}
