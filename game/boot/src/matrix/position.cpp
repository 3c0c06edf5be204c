// A model matrix from roll, pitch and heading in degrees, a uniform scale
// and a position.
#include "float_matrix.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;

// a0 matrix, a1-a3 roll, pitch, heading; sp+16 to sp+28 scale, x, y, z.
struct PositionArguments {
    float roll, pitch, heading, scale, x, y, z;
};

PositionArguments read_arguments(uint8_t* rdram, dideve_context* ctx) {
    // With an integer in a0, the calling convention passes the floats in integer registers, so
    // they are reinterpreted as bits, not converted. The order here must match the struct's
    // fields.
    return {bits_float(low(ctx->r5)),
            bits_float(low(ctx->r6)),
            bits_float(low(ctx->r7)),
            bits_float(incoming_argument(rdram, ctx, fifth_argument)),
            bits_float(incoming_argument(rdram, ctx, sixth_argument)),
            bits_float(incoming_argument(rdram, ctx, seventh_argument)),
            bits_float(incoming_argument(rdram, ctx, eighth_argument))};
}

// With points as row vectors, the product is roll about x, then pitch about y, then heading about
// z, then the scale, then the move to the position.
void compute_position(uint8_t* rdram, uint32_t matrix, PositionArguments a) {
    const float to_radians = read_float(rdram, position_degrees_to_radians);
    const float roll = a.roll * to_radians;
    const float pitch = a.pitch * to_radians;
    const float heading = a.heading * to_radians;
    const float sr = gu::sine(rdram, roll);
    const float cr = gu::cosine(rdram, roll);
    const float sp = gu::sine(rdram, pitch);
    const float cp = gu::cosine(rdram, pitch);
    const float sh = gu::sine(rdram, heading);
    const float ch = gu::cosine(rdram, heading);
    const float s = a.scale;
    // The scale multiplies only the upper three rows, so the position stays in unscaled units.
    // With heading 90, roll and pitch 0 and scale 2, the first row is about (0, 2, 0): the point
    // (1, 0, 0) lands at (x, y + 2, z).
    const float rows[4][4] = {
        {(cp * ch) * s, (cp * sh) * s, -(sp * s), 0.0f},
        {(ch * (sp * sr) - sh * cr) * s, (ch * cr + sh * (sp * sr)) * s, s * (cp * sr), 0.0f},
        {(ch * (cr * sp) + sh * sr) * s, (sh * (cr * sp) - ch * sr) * s, (cp * cr) * s, 0.0f},
        {a.x, a.y, a.z, 1.0f},
    };
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column)
            gu::write_element(rdram, matrix, row, column, rows[row][column]);
    }
}

} // namespace

extern "C" void guPositionF(uint8_t* rdram, dideve_context* ctx) {
    compute_position(rdram, low(ctx->r4), read_arguments(rdram, ctx));
}

extern "C" void guPosition(uint8_t* rdram, dideve_context* ctx) {
    // The fixed-point form holds 16 signed integer bits, so position and scaled elements need to
    // stay within -32768 up to just under 32768.
    gu::compute_into_fixed_point(rdram, ctx, compute_position, read_arguments(rdram, ctx));
}
