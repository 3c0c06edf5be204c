// Single-precision sine, through an odd polynomial in double precision after
// reducing the argument by a multiple of π.
#include "float_matrix.hpp"
#include "trigonometry.hpp"

#include <bit>

float boot::gu::sine(uint8_t* rdram, float x) {
    const ReducedArgumentConstants& constants = sine_constants;
    // Twice the biased exponent plus the top mantissa bit.
    const uint32_t magnitude = (std::bit_cast<uint32_t>(x) >> 22) & 0x1FF;
    if (magnitude < 230)
        return x;
    if (magnitude <= 254)
        return odd_polynomial(rdram, constants, static_cast<double>(x));
    if (magnitude <= 309) {
        const double d = x;
        double quotient = d * read_double(rdram, constants.reciprocal_pi);
        if (quotient >= 0.0)
            quotient = quotient + read_double(rdram, constants.half_added);
        else
            quotient = quotient - read_double(rdram, constants.half_subtracted);
        const int32_t n = truncate_to_word(quotient);
        const float r = odd_polynomial(rdram, constants, reduce(rdram, constants, d, static_cast<double>(n)));
        return (n & 1) != 0 ? -r : r;
    }
    return std::isnan(x) ? read_float(rdram, trigonometry_not_a_number) : read_float(rdram, constants.out_of_range);
}

// f0 = the sine of f12 (radians).
extern "C" void __sinf_dideve(uint8_t* rdram, dideve_context* ctx) { ctx->f0.fl = boot::gu::sine(rdram, ctx->f12.fl); }
