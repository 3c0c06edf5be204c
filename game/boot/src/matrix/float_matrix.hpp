// What the matrix routines share: float matrices in console RAM (16 singles,
// row-major, points as row vectors so the translation is row 3), their
// fixed-point form, and the steps that more than one routine takes.
#pragma once

#include "../library_code.hpp"

#include <cstdint>

namespace boot::gu {

inline constexpr uint32_t matrix_bytes = 64;

inline uint32_t element_address(uint32_t matrix, uint32_t row, uint32_t column) {
    return matrix + 16 * row + 4 * column;
}
inline float read_element(uint8_t* rdram, uint32_t matrix, uint32_t row, uint32_t column) {
    return read_float(rdram, element_address(matrix, row, column));
}
inline void write_element(uint8_t* rdram, uint32_t matrix, uint32_t row, uint32_t column, float value) {
    write_float(rdram, element_address(matrix, row, column), value);
}

void write_identity(uint8_t* rdram, uint32_t matrix);
void convert_to_fixed(uint8_t* rdram, uint32_t float_matrix, uint32_t fixed_matrix);
void convert_to_float(uint8_t* rdram, uint32_t float_matrix, uint32_t fixed_matrix);
void concatenate(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t result);
// Stores x', y' and z' of the point through the three addresses.
void transform(uint8_t* rdram, uint32_t matrix, float x, float y, float z, uint32_t x_out, uint32_t y_out,
               uint32_t z_out);
// Normalises the three floats at these addresses in place.
void normalize(uint8_t* rdram, uint32_t x, uint32_t y, uint32_t z);
float sine(uint8_t* rdram, float x);
float cosine(uint8_t* rdram, float x);

struct Vector {
    float x, y, z;
};

// Three float arguments as their bit patterns travel: in a1-a3, or in the
// caller's frame from the stack argument `first` on.
inline Vector register_vector(const dideve_context* ctx) {
    return {bits_float(low(ctx->r5)), bits_float(low(ctx->r6)), bits_float(low(ctx->r7))};
}
inline Vector stack_vector(uint8_t* rdram, dideve_context* ctx, StackArgument first) {
    return {bits_float(incoming_argument(rdram, ctx, first)),
            bits_float(incoming_argument(rdram, ctx, static_cast<StackArgument>(first + 1))),
            bits_float(incoming_argument(rdram, ctx, static_cast<StackArgument>(first + 2)))};
}

// The fixed-point twins: `compute` fills a float matrix in a frame of the
// routine's own, which then becomes the fixed-point matrix at a0. The
// arguments are read by the caller, while sp is still the caller's.
template <typename... Arguments>
void compute_into_fixed_point(uint8_t* rdram, dideve_context* ctx, void (*compute)(uint8_t*, uint32_t, Arguments...),
                              Arguments... arguments) {
    const uint32_t destination = low(ctx->r4);
    const FrameScope frame(ctx, scratch_records + matrix_bytes);
    const uint32_t matrix = low(ctx->r29) + scratch_records;
    compute(rdram, matrix, arguments...);
    convert_to_fixed(rdram, matrix, destination);
}

} // namespace boot::gu
