// Angles in the game's units (1024 per turn): arc sine and arc cosine by
// the nearest entry of the sine table, the heading from one point to
// another and the angle halfway between two.
#include "pose_math.hpp"

#include <resumable/resumable.hpp>

#include <cmath>

using namespace main_segment;
using namespace main_segment::pose;

namespace {

constexpr int32_t quarter_units = 256;
constexpr int32_t half_units = 512;
constexpr int32_t turn_units = 1024;
constexpr uint32_t angle_mask = 0x3FF;
// Points closer than this have no heading.
constexpr float no_distance = 0.01f;

// Frame of the heading: the x difference, whose sign is read after the arc
// cosine.
constexpr uint32_t heading_frame_size = 0x18;
constexpr uint32_t frame_dx = 0x10;

// Point records: x at +0, z at +8.
constexpr uint32_t point_x = 0x0;
constexpr uint32_t point_z = 0x8;

// The nearer of the two table entries around the magnitude, by squared
// differences; the lower one on a tie.
int32_t nearest_step(uint8_t* rdram, float magnitude) {
    const uint32_t step = table_step(rdram, magnitude);
    const float below = magnitude - table_sine(rdram, step);
    const float above = table_sine(rdram, step + 1) - magnitude;
    return static_cast<int32_t>(above * above < below * below ? step + 1 : step);
}

} // namespace

// f12 x; v0 its arc sine, -256 to 256. A magnitude above 1 stops the thread
// for good.
extern "C" void func_802811EC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802811EC, 0x802811EC) {
        {
            const float x = ctx->f12.fl;
            const float magnitude = x < 0.0f ? -x : x;
            if (magnitude <= 1.0f) {
                const int32_t units = nearest_step(rdram, magnitude);
                set_result(ctx, static_cast<uint32_t>(x < 0.0f ? -units : units));
                return;
            }
        }
        QUARN_BLOCK(halt, halt_for_good);
    }
}

// f12 x; v0 its arc cosine, 0 to 512.
extern "C" void func_80281324(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80281324, 0x80281324) {
        QUARN_CALL(arc_sine, func_802811EC);
        set_result(ctx, static_cast<uint32_t>(quarter_units - as_signed(low(ctx->r2))));
    }
}

// a0 first point, a1 second point; v0 the heading from the first to the
// second: 0 along +z, 256 along +x.
extern "C" void func_8028092C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8028092C, 0x8028092C) {
        {
            const uint32_t first = low(ctx->r4);
            const uint32_t second = low(ctx->r5);
            const float dx = read_float(rdram, second + point_x) - read_float(rdram, first + point_x);
            const float dz = read_float(rdram, second + point_z) - read_float(rdram, first + point_z);
            const float distance = std::sqrt(dx * dx + dz * dz);
            if (distance < no_distance) {
                set_result(ctx, 0);
                return;
            }
            open_frame(ctx, heading_frame_size);
            frame_word(rdram, ctx, frame_dx) = float_bits(dx);
            ctx->f12.fl = dz / distance;
        }
        QUARN_CALL(arc_cosine, func_80281324);
        {
            const int32_t units = as_signed(low(ctx->r2));
            const bool left = bits_float(frame_word(rdram, ctx, frame_dx)) < 0.0f;
            close_frame(ctx, heading_frame_size);
            set_result(ctx, static_cast<uint32_t>(left ? -units : units) & angle_mask);
        }
    }
}

// a0, a1 angles 0-1023; v0 the angle halfway between them on the shorter
// arc (on a tie of the two arcs, the plain sum's half).
extern "C" void func_802809BC(uint8_t*, dideve_context* ctx) {
    int32_t a = as_signed(low(ctx->r4));
    int32_t b = as_signed(low(ctx->r5));
    const int32_t difference = a - b;
    if (difference <= half_units && difference >= -half_units) {
        set_result(ctx, static_cast<uint32_t>((a + b) / 2));
        return;
    }
    if (a < b)
        a += turn_units;
    else
        b += turn_units;
    set_result(ctx, static_cast<uint32_t>(((a + b) / 2) % turn_units));
}
