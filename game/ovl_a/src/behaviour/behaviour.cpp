// The behaviours' calls that pass a point or stack arguments: each opens a
// frame for them, makes the call and closes it again; and the arguments of
// the heading toward a point, which the behaviours call themselves.
#include "behaviour.hpp"

using namespace ovl_a;

namespace {

// The frame: the argument slots and a point (x at +0, z at +8).
constexpr uint32_t frame_point = outgoing_area;
constexpr uint32_t frame_size = frame_point + 0x10;

uint32_t open_point(uint8_t* rdram, dideve_context* ctx, float x, float z) {
    open_frame(ctx, frame_size);
    const uint32_t point = low(ctx->r29) + frame_point;
    write_float(rdram, point + player::pos_x, x);
    write_float(rdram, point + player::pos_z, z);
    return point;
}

} // namespace

namespace ovl_a {

float distance_to_point(uint8_t* rdram, dideve_context* ctx, uint32_t record, float x, float z) {
    const uint32_t point = open_point(rdram, ctx, x, z);
    call_with(rdram, ctx, ovl_a_func_80316718, record, point);
    close_frame(ctx, frame_size);
    return ctx->f0.fl;
}

void set_heading_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t point, float x, float z) {
    write_float(rdram, point + player::pos_x, x);
    write_float(rdram, point + player::pos_z, z);
    set_arguments(ctx, record, point);
}

float meeting_time(uint8_t* rdram, dideve_context* ctx, uint32_t runner, float speed, uint32_t target,
                   uint32_t velocity, float reach, bool later) {
    open_frame(ctx, frame_size);
    set_stack_arguments(rdram, ctx, {float_bits(reach), later ? 1u : 0u});
    call_with(rdram, ctx, ovl_a_func_80314718, runner, float_bits(speed), target, velocity);
    close_frame(ctx, frame_size);
    return ctx->f0.fl;
}

void search_direction(uint8_t* rdram, dideve_context* ctx, uint32_t record, const SearchWeights& weights) {
    open_frame(ctx, frame_size);
    set_stack_arguments(rdram, ctx,
                        {float_bits(weights.stay_bonus), float_bits(weights.direction_bonus), weights.scorer});
    call_with(rdram, ctx, ovl_a_func_80316F28, record, float_bits(weights.step), float_bits(weights.sector_step),
              float_bits(weights.multiplier));
    close_frame(ctx, frame_size);
}

} // namespace ovl_a
