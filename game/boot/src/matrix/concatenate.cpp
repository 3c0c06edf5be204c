// R = A·B. The sums go to a temporary first, so R may be A or B.
#include "float_matrix.hpp"

void boot::gu::concatenate(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t result) {
    float product[4][4];
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (uint32_t k = 0; k < 4; ++k)
                sum = read_element(rdram, a, row, k) * read_element(rdram, b, k, column) + sum;
            product[row][column] = sum;
        }
    }
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column)
            write_element(rdram, result, row, column, product[row][column]);
    }
}

using namespace boot;

// a0 A, a1 B, a2 R.
extern "C" void guMtxCatF(uint8_t* rdram, dideve_context* ctx) {
    gu::concatenate(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
}

// The fixed-point form goes through three float matrices on the stack.
extern "C" void guMtxCatL(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = low(ctx->r4);
    const uint32_t b = low(ctx->r5);
    const uint32_t result = low(ctx->r6);
    const FrameScope frame(ctx, scratch_records + 3 * gu::matrix_bytes);
    const uint32_t float_a = low(ctx->r29) + scratch_records;
    const uint32_t float_b = float_a + gu::matrix_bytes;
    const uint32_t float_result = float_b + gu::matrix_bytes;
    gu::convert_to_float(rdram, float_a, a);
    gu::convert_to_float(rdram, float_b, b);
    gu::concatenate(rdram, float_a, float_b, float_result);
    gu::convert_to_fixed(rdram, float_result, result);
}
