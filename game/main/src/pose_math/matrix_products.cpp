// 3x4 matrices: the product, rotations about the three axes from the game's
// table sine and cosine, and the determinant of the rotation part.
#include "pose_math.hpp"

using namespace main_segment;
using namespace main_segment::pose;

namespace main_segment::pose {

// Rows from the last up, each read whole before it is written, so C may be A.
void product(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t c) {
    for (uint32_t row = 3; row-- > 0;) {
        const float a0 = matrix_at(rdram, a, row, 0);
        const float a1 = matrix_at(rdram, a, row, 1);
        const float a2 = matrix_at(rdram, a, row, 2);
        const float a3 = matrix_at(rdram, a, row, 3);
        float result[4];
        for (uint32_t column = 0; column < 4; ++column)
            result[column] = (a0 * matrix_at(rdram, b, 0, column) + a1 * matrix_at(rdram, b, 1, column)) +
                             a2 * matrix_at(rdram, b, 2, column);
        result[3] = result[3] + a3;
        for (uint32_t column = 0; column < 4; ++column)
            set_matrix(rdram, c, row, column, result[column]);
    }
}

} // namespace main_segment::pose

namespace {

struct SineCosine {
    float s;
    float c;
};

SineCosine table_angle(uint8_t* rdram, dideve_context* ctx, uint32_t angle) {
    set_arguments(ctx, angle);
    func_8024D2C0(rdram, ctx);
    const float s = ctx->f0.fl;
    set_arguments(ctx, angle);
    func_8024D348(rdram, ctx);
    return {s, ctx->f0.fl};
}

void write_rotation(uint8_t* rdram, uint32_t matrix, const float (&rows)[3][3]) {
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t column = 0; column < 3; ++column)
            set_matrix(rdram, matrix, row, column, rows[row][column]);
    }
}

} // namespace

// a0 angle, a1 matrix: the rotation part only.
extern "C" void func_80281B4C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t matrix = low(ctx->r5);
    const auto [s, c] = table_angle(rdram, ctx, low(ctx->r4));
    write_rotation(rdram, matrix, {{1.0f, 0.0f, 0.0f}, {0.0f, c, -s}, {0.0f, s, c}});
}

// About y, the way a player's facing turns.
extern "C" void func_80281BC0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t matrix = low(ctx->r5);
    const auto [s, c] = table_angle(rdram, ctx, low(ctx->r4));
    write_rotation(rdram, matrix, {{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}});
}

extern "C" void func_80281C30(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t matrix = low(ctx->r5);
    const auto [s, c] = table_angle(rdram, ctx, low(ctx->r4));
    write_rotation(rdram, matrix, {{c, -s, 0.0f}, {s, c, 0.0f}, {0.0f, 0.0f, 1.0f}});
}

// a0 A, a1 B, a2 C: C = A B.
extern "C" void func_80281D84(uint8_t* rdram, dideve_context* ctx) {
    pose::product(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
}

// a0 a matrix with rows 16 bytes apart; f0 the determinant of its 3x3 part,
// expanded along the first row.
extern "C" void func_8028157C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t m = low(ctx->r4);
    const auto at = [&](uint32_t row, uint32_t column) { return matrix_at(rdram, m, row, column); };
    ctx->f0.fl = (at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                  at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0))) +
                 at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}
