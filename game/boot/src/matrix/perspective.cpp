// The projection matrix for a vertical field of view, and the normaliser the
// RCP's perspective division takes with it.
#include "float_matrix.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;

// a0 matrix, a1 address of the u16 normaliser (0 for none), a2 field of view
// in degrees, a3 aspect; sp+16, sp+20, sp+24 near, far, scale.
struct PerspectiveArguments {
    uint32_t normaliser;
    float field_of_view, aspect, near, far, scale;
};

PerspectiveArguments read_arguments(uint8_t* rdram, dideve_context* ctx) {
    return {low(ctx->r5),
            bits_float(low(ctx->r6)),
            bits_float(low(ctx->r7)),
            bits_float(incoming_argument(rdram, ctx, fifth_argument)),
            bits_float(incoming_argument(rdram, ctx, sixth_argument)),
            bits_float(incoming_argument(rdram, ctx, seventh_argument))};
}

// The unsigned conversion of the console compiler: a quotient of at least
// the bias is reduced by it and gets bit 31 back.
uint32_t truncate_to_unsigned(double value, double bias) {
    if (value >= bias)
        return static_cast<uint32_t>(truncate_to_word(value - bias)) | 0x80000000u;
    return static_cast<uint32_t>(truncate_to_word(value));
}

void store_normaliser(uint8_t* rdram, const PerspectiveArguments& arguments, const PerspectiveConstants& constants) {
    const float sum = arguments.near + arguments.far;
    uint16_t normaliser = 0xFFFF;
    if (static_cast<double>(sum) > read_double(rdram, constants.normaliser_bound)) {
        const double quotient = read_double(rdram, constants.normaliser_numerator) / static_cast<double>(sum);
        normaliser = static_cast<uint16_t>(truncate_to_unsigned(quotient, read_double(rdram, constants.unsigned_bias)));
        if (normaliser == 0)
            normaliser = 1;
    }
    half(rdram, arguments.normaliser) = normaliser;
}

void compute_perspective(uint8_t* rdram, uint32_t matrix, PerspectiveArguments arguments,
                         PerspectiveConstants constants) {
    gu::write_identity(rdram, matrix);
    const float angle = static_cast<float>(static_cast<double>(arguments.field_of_view) *
                                           read_double(rdram, constants.degrees_to_radians)) *
                        0.5f;
    const float cotangent = gu::cosine(rdram, angle) / gu::sine(rdram, angle);
    const float near = arguments.near;
    const float far = arguments.far;
    gu::write_element(rdram, matrix, 0, 0, cotangent / arguments.aspect);
    gu::write_element(rdram, matrix, 1, 1, cotangent);
    gu::write_element(rdram, matrix, 2, 2, (near + far) / (near - far));
    gu::write_element(rdram, matrix, 2, 3, -1.0f);
    gu::write_element(rdram, matrix, 3, 2, ((near + near) * far) / (near - far));
    gu::write_element(rdram, matrix, 3, 3, 0.0f);
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column)
            gu::write_element(rdram, matrix, row, column,
                              arguments.scale * gu::read_element(rdram, matrix, row, column));
    }
    if (arguments.normaliser != 0)
        store_normaliser(rdram, arguments, constants);
}

} // namespace

extern "C" void guPerspectiveF(uint8_t* rdram, dideve_context* ctx) {
    compute_perspective(rdram, low(ctx->r4), read_arguments(rdram, ctx), perspective_float_constants);
}

extern "C" void guPerspective(uint8_t* rdram, dideve_context* ctx) {
    gu::compute_into_fixed_point(rdram, ctx, compute_perspective, read_arguments(rdram, ctx),
                                 perspective_fixed_constants);
}
