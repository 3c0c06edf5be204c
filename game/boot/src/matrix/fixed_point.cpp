// Float matrices to and from the fixed-point form the RCP reads: each
// element e·65536 as a signed 32-bit value, integer halves in words 0-7 and
// fraction halves in words 8-15, two elements per word.
#include "float_matrix.hpp"

namespace boot::gu {

namespace {

uint32_t integer_word(uint32_t fixed_matrix, uint32_t row, uint32_t pair) {
    return fixed_matrix + 4 * (2 * row + pair);
}
uint32_t fraction_word(uint32_t fixed_matrix, uint32_t row, uint32_t pair) {
    return fixed_matrix + 32 + 4 * (2 * row + pair);
}

} // namespace

void convert_to_fixed(uint8_t* rdram, uint32_t float_matrix, uint32_t fixed_matrix) {
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t pair = 0; pair < 2; ++pair) {
            const float scale = 65536.0f;
            const auto even =
                static_cast<uint32_t>(truncate_to_word(scale * read_element(rdram, float_matrix, row, 2 * pair)));
            const auto odd =
                static_cast<uint32_t>(truncate_to_word(scale * read_element(rdram, float_matrix, row, 2 * pair + 1)));
            word(rdram, integer_word(fixed_matrix, row, pair)) = (even & 0xFFFF0000) | (odd >> 16);
            word(rdram, fraction_word(fixed_matrix, row, pair)) = (even << 16) | (odd & 0xFFFF);
        }
    }
}

void convert_to_float(uint8_t* rdram, uint32_t float_matrix, uint32_t fixed_matrix) {
    const float unit = 1.0f / 65536.0f;
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t pair = 0; pair < 2; ++pair) {
            const uint32_t integer = word(rdram, integer_word(fixed_matrix, row, pair));
            const uint32_t fraction = word(rdram, fraction_word(fixed_matrix, row, pair));
            const auto even = static_cast<int32_t>((integer & 0xFFFF0000) | (fraction >> 16));
            const auto odd = static_cast<int32_t>((integer << 16) | (fraction & 0xFFFF));
            write_element(rdram, float_matrix, row, 2 * pair, static_cast<float>(even) * unit);
            write_element(rdram, float_matrix, row, 2 * pair + 1, static_cast<float>(odd) * unit);
        }
    }
}

} // namespace boot::gu

using namespace boot;

// a0 float matrix, a1 fixed-point matrix.
extern "C" void guMtxF2L(uint8_t* rdram, dideve_context* ctx) {
    gu::convert_to_fixed(rdram, low(ctx->r4), low(ctx->r5));
}

// a0 float matrix, a1 fixed-point matrix.
extern "C" void guMtxL2F(uint8_t* rdram, dideve_context* ctx) {
    gu::convert_to_float(rdram, low(ctx->r4), low(ctx->r5));
}
