// Fixed-point matrices from the game's float matrices, and their transpose.
#include "../library_code.hpp"

using namespace boot;

namespace {

constexpr uint32_t fraction_part = 32;
// The game scales by 65535, not 65536: a 1.0 becomes integer 0, fraction
// 0xFFFF.
constexpr float fixed_scale = 65535.0f;

uint32_t element(uint32_t row, uint32_t column) { return 2 * (4 * row + column); }

void store_fixed(uint8_t* rdram, uint32_t matrix, uint32_t row, uint32_t column, uint32_t value) {
    half(rdram, matrix + element(row, column)) = static_cast<uint16_t>(value >> 16);
    half(rdram, matrix + fraction_part + element(row, column)) = static_cast<uint16_t>(value);
}

} // namespace

// a0 fixed-point matrix out, a1 float matrix of three rows of four: out
// row i, column j = in row j, column i; the last column is (0, 0, 0, 1).
extern "C" void func_800100C0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t out = low(ctx->r4);
    const uint32_t in = low(ctx->r5);
    for (uint32_t i = 0; i < 4; ++i) {
        for (uint32_t j = 0; j < 3; ++j) {
            const float value = read_float(rdram, in + 16 * j + 4 * i) * fixed_scale;
            store_fixed(rdram, out, i, j, static_cast<uint32_t>(truncate_to_word(value)));
        }
        store_fixed(rdram, out, i, 3, i == 3 ? 0x10000 : 0);
    }
}

// a0 out, a1 in (not overlapping): the transpose, integer and fraction
// halves each.
extern "C" void func_800102B8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t out = low(ctx->r4);
    const uint32_t in = low(ctx->r5);
    for (uint32_t part : {0u, fraction_part}) {
        for (uint32_t i = 0; i < 4; ++i) {
            for (uint32_t j = 0; j < 4; ++j)
                half(rdram, out + part + element(i, j)) = half(rdram, in + part + element(j, i));
        }
    }
}
