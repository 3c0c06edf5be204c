// The software square root, the fallback of the FPU's: a first estimate
// from a line through the scaled argument, one Newton step in single and two
// in double precision, each halving done on the exponent bits.
#include "double_math.hpp"

#include <boot/console_library_names.hpp>

namespace {

constexpr uint64_t exponent_field = uint64_t{0x7FF} << 52;

// Sign and fraction stay, so a positive normal x is only scaled by a power of two: field 0x3FD
// puts it in [0.25, 0.5), 0x3FE in [0.5, 1).
double with_exponent(double x, uint64_t field) {
    return std::bit_cast<double>((std::bit_cast<uint64_t>(x) & ~exponent_field) | (field << 52));
}

// Takes one from the low seven exponent bits: 1.5 (0x3FC00000) becomes 0.75 (0x3F400000). The top
// exponent bit never changes, so the value must lie outside [2, 4).
float halved_single(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    return std::bit_cast<float>(((bits + 0x3F800000u) & 0x3F800000u) | (bits & 0xC07FFFFFu));
}

double with_high_word(double value, uint32_t high) {
    const auto bits = std::bit_cast<uint64_t>(value);
    return std::bit_cast<double>((static_cast<uint64_t>(high) << 32) | (bits & 0xFFFFFFFFu));
}

uint32_t high_word(double value) { return static_cast<uint32_t>(std::bit_cast<uint64_t>(value) >> 32); }

// Adding 0xFFF00000 takes one from the exponent field. A field of 0 would wrap to 0x7FF, so the
// value must be normal.
double halved_double(double value) {
    const uint32_t high = high_word(value);
    return with_high_word(value, (high & 0x800FFFFFu) | (((high & 0x7FF00000u) + 0xFFF00000u) & 0x7FF00000u));
}

} // namespace

double boot::math::square_root(uint8_t* rdram, dideve_context* ctx, double x) {
    const uint32_t high = high_word(x);
    // Tests the sign bit, so -0.0 is reported too.
    if ((high & 0x80000000u) != 0)
        return report_domain_error(rdram, ctx, name_square_root, x, 0.0);
    const auto exponent = static_cast<int32_t>((high >> 20) & 0x7FF);
    // Subnormals also give 0.0.
    if (exponent == 0)
        return 0.0;
    // Positive infinity and not-a-number values are their own root.
    if (exponent == 0x7FF)
        return x;
    const int32_t e = exponent - 1023;
    const auto scaled = static_cast<float>(with_exponent(x, 0x3FD));
    // Going from exponent 0x7D to 0x7A divides by eight.
    const float eighth = std::bit_cast<float>((std::bit_cast<uint32_t>(scaled) & ~(0x7Fu << 23)) | (0x7Au << 23));
    int32_t half_exponent = 0;
    double estimate = 0.0;
    double argument = 0.0;
    // Only an even exponent halves exactly, so an odd e leaves a factor of two in the argument.
    // For 9.0, e is 3, half_exponent 1 and the argument 0.5625, with root 0.75.
    if ((e & 1) != 0) {
        half_exponent = (e - 1) / 2;
        estimate = static_cast<double>(scaled + eighth) + read_double(rdram, square_root_odd_offset);
        argument = with_exponent(x, 0x3FE);
    } else {
        half_exponent = e / 2;
        estimate = static_cast<double>(scaled - eighth) + read_double(rdram, square_root_even_offset);
        argument = with_exponent(x, 0x3FD);
    }
    const auto single_estimate = static_cast<float>(estimate);
    double y = halved_single(static_cast<float>(argument) / single_estimate + single_estimate);
    for (int step = 0; step < 2; ++step)
        y = halved_double(y + argument / y);
    // Both roots share their fraction bits, so only the exponent is replaced: 0.75 is 1.5 · 2^-1
    // and becomes 1.5 · 2^1 = 3.0.
    const uint32_t result_exponent = (0x3FF00000u + (static_cast<uint32_t>(half_exponent) << 20)) & 0x7FF00000u;
    return with_high_word(y, (high_word(y) & 0x800FFFFFu) | result_exponent);
}

// f12 x; f0 = its square root.
extern "C" void func_80026B50(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.d = boot::math::square_root(rdram, ctx, ctx->f12.d);
}
