// Vector normalisation and the single-precision square root. The console
// checks the root's argument and calls _nsqrtf for a negative or
// not-a-number one, which returns the same root; sqrt.s is IEEE's rounded
// square root either way.
#include "float_matrix.hpp"

void boot::gu::normalize(uint8_t* rdram, uint32_t x, uint32_t y, uint32_t z) {
    const float vx = read_float(rdram, x);
    const float vy = read_float(rdram, y);
    const float vz = read_float(rdram, z);
    const float length = std::sqrt((vx * vx + vy * vy) + vz * vz);
    const float inverse = 1.0f / length;
    write_float(rdram, x, inverse * vx);
    write_float(rdram, y, inverse * vy);
    write_float(rdram, z, inverse * vz);
}

using namespace boot;

// a0, a1, a2: the addresses of x, y and z.
extern "C" void guNormalize(uint8_t* rdram, dideve_context* ctx) {
    gu::normalize(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
}

// f0 = the square root of f12.
extern "C" void _nsqrtf(uint8_t*, dideve_context* ctx) { ctx->f0.fl = std::sqrt(ctx->f12.fl); }
