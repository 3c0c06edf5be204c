// The identity, and the matrices that are the identity but for three
// elements: a scale on the diagonal, a translation in row 3.
#include "float_matrix.hpp"

void boot::gu::write_identity(uint8_t* rdram, uint32_t matrix) {
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column)
            write_element(rdram, matrix, row, column, row == column ? 1.0f : 0.0f);
    }
}

namespace {

using namespace boot;

// Where x, y and z go.
struct Placement {
    uint32_t rows[3];
    uint32_t columns[3];
};
constexpr Placement diagonal{{0, 1, 2}, {0, 1, 2}};
constexpr Placement last_row{{3, 3, 3}, {0, 1, 2}};

void compute_placed(uint8_t* rdram, uint32_t matrix, Placement placement, gu::Vector values) {
    gu::write_identity(rdram, matrix);
    const float elements[3] = {values.x, values.y, values.z};
    for (uint32_t i = 0; i < 3; ++i)
        gu::write_element(rdram, matrix, placement.rows[i], placement.columns[i], elements[i]);
}

} // namespace

// a0 float matrix.
extern "C" void guMtxIdentF(uint8_t* rdram, dideve_context* ctx) { gu::write_identity(rdram, low(ctx->r4)); }

// a0 fixed-point matrix.
extern "C" void guMtxIdent(uint8_t* rdram, dideve_context* ctx) {
    gu::compute_into_fixed_point(rdram, ctx, gu::write_identity);
}

// a0 matrix, a1-a3 x, y, z.
extern "C" void guScaleF(uint8_t* rdram, dideve_context* ctx) {
    compute_placed(rdram, low(ctx->r4), diagonal, gu::register_vector(ctx));
}

extern "C" void guScale(uint8_t* rdram, dideve_context* ctx) {
    gu::compute_into_fixed_point(rdram, ctx, compute_placed, diagonal, gu::register_vector(ctx));
}

extern "C" void guTranslateF(uint8_t* rdram, dideve_context* ctx) {
    compute_placed(rdram, low(ctx->r4), last_row, gu::register_vector(ctx));
}

extern "C" void guTranslate(uint8_t* rdram, dideve_context* ctx) {
    gu::compute_into_fixed_point(rdram, ctx, compute_placed, last_row, gu::register_vector(ctx));
}
