// Single-precision cosine: the sine's polynomial, a quarter turn further on.
#include "float_matrix.hpp"
#include "trigonometry.hpp"

#include <bit>

float boot::gu::cosine(uint8_t* rdram, float x) {
    const ReducedArgumentConstants& constants = cosine_constants;
    const uint32_t exponent = (std::bit_cast<uint32_t>(x) >> 23) & 0xFF;
    // An exponent field of 155 or more means a magnitude of at least 2^28; infinity and
    // not-a-number carry 255, so they end here too.
    if (exponent > 154)
        return std::isnan(x) ? read_float(rdram, trigonometry_not_a_number) : read_float(rdram, constants.out_of_range);
    // Cosine is even, so the sign can be dropped.
    const double d = std::fabs(x);
    const double half = read_double(rdram, constants.half_added);
    const double quotient = d * read_double(rdram, constants.reciprocal_pi) + half;
    // Adding half and truncating rounds to nearest. For x = 0 the quotient is 0.5, n is 1 and the
    // multiple 0.5, so the polynomial sees minus a quarter turn and the odd n flips its -1 to 1.
    const int32_t n = truncate_to_word(quotient >= 0.0 ? quotient + half : quotient - half);
    const double multiple = static_cast<double>(n) - read_double(rdram, constants.half_subtracted);
    const float r = odd_polynomial(rdram, constants, reduce(rdram, constants, d, multiple));
    return (n & 1) != 0 ? -r : r;
}

// f0 = the cosine of f12 (radians).
extern "C" void __cosf_dideve(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl = boot::gu::cosine(rdram, ctx->f12.fl);
}
