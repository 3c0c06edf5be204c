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
    gu::transform(rdram, low(ctx->r4), argument_float(rdram, ctx, 1), argument_float(rdram, ctx, 2),
                  argument_float(rdram, ctx, 3), argument_word(rdram, ctx, 4), argument_word(rdram, ctx, 5),
                  argument_word(rdram, ctx, 6));
}

// The fixed-point form converts the matrix into a float one on the stack.
extern "C" void guMtxXFML(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t fixed_matrix = low(ctx->r4);
    const float x = argument_float(rdram, ctx, 1);
    const float y = argument_float(rdram, ctx, 2);
    const float z = argument_float(rdram, ctx, 3);
    const uint32_t x_out = argument_word(rdram, ctx, 4);
    const uint32_t y_out = argument_word(rdram, ctx, 5);
    const uint32_t z_out = argument_word(rdram, ctx, 6);
    const ScratchFrame frame(ctx, scratch_records + gu::matrix_bytes);
    const uint32_t matrix = frame.at(scratch_records);
    gu::convert_to_float(rdram, matrix, fixed_matrix);
    gu::transform(rdram, matrix, x, y, z, x_out, y_out, z_out);
}
