#include "float_matrix.hpp"

void boot::gu::write_identity(uint8_t* rdram, uint32_t matrix) {
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column)
            write_element(rdram, matrix, row, column, row == column ? 1.0f : 0.0f);
    }
}

using namespace boot;

// a0 float matrix.
extern "C" void guMtxIdentF(uint8_t* rdram, dideve_context* ctx) { gu::write_identity(rdram, low(ctx->r4)); }

// a0 fixed-point matrix.
extern "C" void guMtxIdent(uint8_t* rdram, dideve_context* ctx) {
    gu::compute_into_fixed_point(rdram, ctx, [&](uint32_t matrix) { gu::write_identity(rdram, matrix); });
}
