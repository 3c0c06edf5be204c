// A point through a matrix: (x, y, z, 1)·M, its first three coordinates.
#include "float_matrix.hpp"

void boot::gu::transform(uint8_t* rdram, uint32_t matrix, float x, float y, float z, uint32_t x_out, uint32_t y_out,
                         uint32_t z_out) {
    const uint32_t outputs[3] = {x_out, y_out, z_out};
    for (uint32_t column = 0; column < 3; ++column) {
        const float result =
            ((x * read_element(rdram, matrix, 0, column) + y * read_element(rdram, matrix, 1, column)) +
             z * read_element(rdram, matrix, 2, column)) +
            read_element(rdram, matrix, 3, column);
        write_float(rdram, outputs[column], result);
    }
}

using namespace boot;

// a0 matrix, a1-a3 x, y, z; sp+16, sp+20, sp+24 the addresses of x', y', z'.
extern "C" void guMtxXFMF(uint8_t* rdram, dideve_context* ctx) {
    gu::transform(rdram, low(ctx->r4), bits_float(low(ctx->r5)), bits_float(low(ctx->r6)), bits_float(low(ctx->r7)),
                  incoming_argument(rdram, ctx, fifth_argument), incoming_argument(rdram, ctx, sixth_argument),
                  incoming_argument(rdram, ctx, seventh_argument));
}

// The fixed-point form converts the matrix into a float one on the stack.
extern "C" void guMtxXFML(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t fixed_matrix = low(ctx->r4);
    const float x = bits_float(low(ctx->r5));
    const float y = bits_float(low(ctx->r6));
    const float z = bits_float(low(ctx->r7));
    const uint32_t x_out = incoming_argument(rdram, ctx, fifth_argument);
    const uint32_t y_out = incoming_argument(rdram, ctx, sixth_argument);
    const uint32_t z_out = incoming_argument(rdram, ctx, seventh_argument);
    const FrameScope frame(ctx, scratch_records + gu::matrix_bytes);
    const uint32_t matrix = low(ctx->r29) + scratch_records;
    gu::convert_to_float(rdram, matrix, fixed_matrix);
    gu::transform(rdram, matrix, x, y, z, x_out, y_out, z_out);
}
