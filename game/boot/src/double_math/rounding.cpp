// Truncation on the bits, and floor, ceiling and remainder built on it.
#include "double_math.hpp"

#include <boot/console_library_names.hpp>

double boot::math::truncate(double x) {
    const auto bits = std::bit_cast<uint64_t>(x);
    const auto exponent = static_cast<int32_t>((bits >> 52) & 0x7FF);
    if (exponent <= 1022)
        return 0.0;
    if (exponent >= 1075)
        return x;
    // Keep the sign, the exponent and the integer bits of the significand.
    const int32_t kept = exponent - 1012;
    uint32_t high_mask = 0xFFFFFFFF;
    uint32_t low_mask = 0;
    if (kept < 32)
        high_mask = static_cast<uint32_t>(INT32_MIN >> kept);
    else
        low_mask = static_cast<uint32_t>(INT32_MIN >> (kept - 32));
    const uint64_t mask = (static_cast<uint64_t>(high_mask) << 32) | low_mask;
    return std::bit_cast<double>(bits & mask);
}

using namespace boot;

// f12 x; f0 = x truncated toward zero.
extern "C" void func_800266D0(uint8_t*, dideve_context* ctx) { ctx->f0.d = math::truncate(ctx->f12.d); }

// Floor: f0 = the largest integer not above f12.
extern "C" void func_80026830(uint8_t* rdram, dideve_context* ctx) {
    const double x = ctx->f12.d;
    const double t = math::truncate(x);
    ctx->f0.d = x < 0.0 && t != x ? t - read_double(rdram, floor_one) : t;
}

// Ceiling: f0 = the smallest integer not below f12.
extern "C" void func_800267B4(uint8_t* rdram, dideve_context* ctx) {
    const double x = ctx->f12.d;
    const double t = math::truncate(x);
    ctx->f0.d = !(x < 0.0) && t != x ? t + read_double(rdram, ceiling_one) : t;
}

// f0 = f12 − trunc(f12 / f14)·f14, or 0.0 for a zero f14.
extern "C" void func_80026758(uint8_t*, dideve_context* ctx) {
    const double x = ctx->f12.d;
    const double y = ctx->f14.d;
    ctx->f0.d = y == 0.0 ? 0.0 : x - math::truncate(x / y) * y;
}
