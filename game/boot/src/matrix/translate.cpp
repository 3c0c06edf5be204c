/*
 * Builds a translation matrix, in place for the float form and through a callback for fixed point.
 */
#include "float_matrix.hpp"

namespace {

using namespace boot;

// a0 matrix, a1-a3 x, y, z.
void compute_translation(uint8_t* rdram, uint32_t matrix, float x, float y, float z) {
    gu::write_identity(rdram, matrix);
    // Points are row vectors, so offsets sit in row 3: x = 1 moved by 10 gives 1·1 + 10 = 11.
    gu::write_element(rdram, matrix, 3, 0, x);
    gu::write_element(rdram, matrix, 3, 1, y);
    gu::write_element(rdram, matrix, 3, 2, z);
}

} // namespace

extern "C" void guTranslateF(uint8_t* rdram, dideve_context* ctx) {
    compute_translation(rdram, low(ctx->r4), argument_float(rdram, ctx, 1), argument_float(rdram, ctx, 2),
                        argument_float(rdram, ctx, 3));
}

extern "C" void guTranslate(uint8_t* rdram, dideve_context* ctx) {
    // Arguments are read up front, so the callback does not depend on ctx when it runs.
    const float x = argument_float(rdram, ctx, 1);
    const float y = argument_float(rdram, ctx, 2);
    const float z = argument_float(rdram, ctx, 3);
    gu::compute_into_fixed_point(rdram, ctx, [&](uint32_t matrix) { compute_translation(rdram, matrix, x, y, z); });
}
