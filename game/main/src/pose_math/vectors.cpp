// Four-float vectors (x, y, z, w): the length over w, normalising and the
// cross product.
#include "pose_math.hpp"

#include <cmath>

using namespace main_segment;
using namespace main_segment::pose;

namespace {

float length_over_w(uint8_t* rdram, uint32_t v) {
    const float x = component(rdram, v, 0);
    const float y = component(rdram, v, 1);
    const float z = component(rdram, v, 2);
    return std::sqrt(((x * x + y * y) + z * z) / component(rdram, v, 3));
}

} // namespace

// a0 v; f0 sqrt((x^2 + y^2 + z^2) / w).
extern "C" void func_8028154C(uint8_t* rdram, dideve_context* ctx) { ctx->f0.fl = length_over_w(rdram, low(ctx->r4)); }

// a0 v: x, y and z divided by its length over w; w stays.
extern "C" void func_80281490(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t v = low(ctx->r4);
    const float length = length_over_w(rdram, v);
    for (uint32_t i = 0; i < 3; ++i)
        write_float(rdram, v + 4 * i, component(rdram, v, i) / length);
}

// a0 a, a1 b, a2 out: the cross product of x, y, z, and w = a.w b.w.
extern "C" void func_802814D8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = low(ctx->r4);
    const uint32_t b = low(ctx->r5);
    const uint32_t out = low(ctx->r6);
    const auto at = [&](uint32_t v, uint32_t i) { return component(rdram, v, i); };
    const float x = at(a, 1) * at(b, 2) - at(a, 2) * at(b, 1);
    const float y = at(a, 2) * at(b, 0) - at(a, 0) * at(b, 2);
    const float z = at(a, 0) * at(b, 1) - at(a, 1) * at(b, 0);
    const float w = at(a, 3) * at(b, 3);
    write_float(rdram, out + 0x0, x);
    write_float(rdram, out + 0x4, y);
    write_float(rdram, out + 0x8, z);
    write_float(rdram, out + 0xC, w);
}
