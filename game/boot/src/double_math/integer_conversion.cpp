// Doubles to and from 64-bit integers, done on the bits: conversions
// truncate toward zero in both directions.
#include "double_math.hpp"

namespace {

constexpr uint64_t fraction_mask = (uint64_t{1} << 52) - 1;
constexpr uint64_t hidden_bit = uint64_t{1} << 52;
constexpr uint64_t sign_bit = uint64_t{1} << 63;

} // namespace

int64_t boot::math::double_to_integer(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const auto exponent = static_cast<int32_t>((bits >> 52) & 0x7FF);
    if (exponent < 1023)
        return 0;
    // Also infinities and not-a-number values.
    if (exponent - 1023 >= 64)
        return INT64_MIN;
    const uint64_t significand = (bits & fraction_mask) | hidden_bit;
    const uint64_t magnitude = exponent >= 1075 ? significand << (exponent - 1075) : significand >> (1075 - exponent);
    return static_cast<int64_t>((bits & sign_bit) != 0 ? 0 - magnitude : magnitude);
}

double boot::math::integer_to_double(int64_t value) {
    if (value == 0)
        return 0.0;
    const uint64_t sign = value < 0 ? sign_bit : 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    uint64_t exponent = 1075;
    // The bits shifted out are dropped: large values truncate.
    while (magnitude >= (hidden_bit << 1)) {
        magnitude >>= 1;
        ++exponent;
    }
    while (magnitude < hidden_bit) {
        magnitude <<= 1;
        --exponent;
    }
    return std::bit_cast<double>(sign | (exponent << 52) | (magnitude & fraction_mask));
}

using namespace boot;

// f12 x; v0:v1 = x as a signed 64-bit integer.
extern "C" void func_80027910(uint8_t*, dideve_context* ctx) {
    set_result_pair(ctx, static_cast<uint64_t>(math::double_to_integer(ctx->f12.d)));
}

// a0:a1 a signed 64-bit integer; f0 = it as a double.
extern "C" void func_80027A30(uint8_t*, dideve_context* ctx) {
    ctx->f0.d = math::integer_to_double(static_cast<int64_t>(register_pair(ctx->r4, ctx->r5)));
}
