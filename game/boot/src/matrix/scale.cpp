/*
 * Builds a scaling matrix in rdram, straight at the caller's address for the float form, or at
 * whichever address the callback is handed for the fixed-point form.
 */
#include "float_matrix.hpp"

namespace {

using namespace boot;

// a0 matrix, a1-a3 x, y, z.
void compute_scale(uint8_t* rdram, uint32_t matrix, float x, float y, float z) {
    // Identity has to come first, since it would reset the factors written below; element 3, 3
    // stays 1.
    gu::write_identity(rdram, matrix);
    gu::write_element(rdram, matrix, 0, 0, x);
    gu::write_element(rdram, matrix, 1, 1, y);
    gu::write_element(rdram, matrix, 2, 2, z);
}

} // namespace

extern "C" void guScaleF(uint8_t* rdram, dideve_context* ctx) {
    compute_scale(rdram, low(ctx->r4), argument_float(rdram, ctx, 1), argument_float(rdram, ctx, 2),
                  argument_float(rdram, ctx, 3));
}

extern "C" void guScale(uint8_t* rdram, dideve_context* ctx) {
    const float x = argument_float(rdram, ctx, 1);
    const float y = argument_float(rdram, ctx, 2);
    const float z = argument_float(rdram, ctx, 3);
    gu::compute_into_fixed_point(rdram, ctx, [&](uint32_t matrix) { compute_scale(rdram, matrix, x, y, z); });
}
