// Quaternions: the product, spherical interpolation and the rotation
// matrix of a quaternion. Inputs are not normalised and results are not
// renormalised.
#include "pose_math.hpp"

using namespace main_segment;
using namespace main_segment::pose;

namespace {

// Interpolation is linear this close to the same rotation, and turns about
// a perpendicular quaternion this close to the opposite one.
constexpr float nearly = 1e-5f;

struct Quaternion {
    float x, y, z, w;
};

Quaternion read_quaternion(uint8_t* rdram, uint32_t address) {
    return {component(rdram, address, 0), component(rdram, address, 1), component(rdram, address, 2),
            component(rdram, address, 3)};
}

void write_quaternion(uint8_t* rdram, uint32_t address, Quaternion q) {
    write_float(rdram, address + 0x0, q.x);
    write_float(rdram, address + 0x4, q.y);
    write_float(rdram, address + 0x8, q.z);
    write_float(rdram, address + 0xC, q.w);
}

// a p + b q, component by component.
Quaternion blend(float a, Quaternion p, float b, Quaternion q) {
    return {a * p.x + b * q.x, a * p.y + b * q.y, a * p.z + b * q.z, a * p.w + b * q.w};
}

Quaternion interpolate(uint8_t* rdram, Quaternion p, Quaternion q, float t) {
    const float k = ((p.x * q.x + p.y * q.y) + p.z * q.z) + p.w * q.w;
    if (k + 1.0f <= nearly) {
        const Quaternion perpendicular{-p.y, p.x, -p.w, p.z};
        const float a = sine((1.0f - t) * quarter_turn);
        const float b = sine(t * quarter_turn);
        return blend(a, p, b, perpendicular);
    }
    if (1.0f - k <= nearly)
        return blend(1.0f - t, p, t, q);
    const float angle = arc_cosine(rdram, k);
    const float s = sine(angle);
    return blend(sine((1.0f - t) * angle) / s, p, sine(t * angle) / s, q);
}

} // namespace

namespace main_segment::pose {

void quaternion_rotation(uint8_t* rdram, uint32_t quaternion, uint32_t matrix) {
    const Quaternion q = read_quaternion(rdram, quaternion);
    const float one = read_float(rdram, quaternion_one);
    const float x2 = q.x + q.x;
    const float y2 = q.y + q.y;
    const float z2 = q.z + q.z;
    set_matrix(rdram, matrix, 0, 0, one - (q.y * y2 + q.z * z2));
    set_matrix(rdram, matrix, 0, 1, q.x * y2 - q.w * z2);
    set_matrix(rdram, matrix, 0, 2, q.x * z2 + q.w * y2);
    set_matrix(rdram, matrix, 1, 0, q.x * y2 + q.w * z2);
    set_matrix(rdram, matrix, 1, 1, one - (q.x * x2 + q.z * z2));
    set_matrix(rdram, matrix, 1, 2, q.y * z2 - q.w * x2);
    set_matrix(rdram, matrix, 2, 0, q.x * z2 - q.w * y2);
    set_matrix(rdram, matrix, 2, 1, q.y * z2 + q.w * x2);
    set_matrix(rdram, matrix, 2, 2, one - (q.x * x2 + q.y * y2));
}

} // namespace main_segment::pose

// a0 p, a1 q, a2 out (neither p nor q): out = p q.
extern "C" void func_80280C54(uint8_t* rdram, dideve_context* ctx) {
    const Quaternion p = read_quaternion(rdram, low(ctx->r4));
    const Quaternion q = read_quaternion(rdram, low(ctx->r5));
    const uint32_t out = low(ctx->r6);
    write_float(rdram, out + 0xC, ((p.w * q.w - p.x * q.x) - p.y * q.y) - p.z * q.z);
    write_float(rdram, out + 0x0, ((p.y * q.z - p.z * q.y) + p.w * q.x) + p.x * q.w);
    write_float(rdram, out + 0x4, ((p.z * q.x - p.x * q.z) + p.w * q.y) + p.y * q.w);
    write_float(rdram, out + 0x8, ((p.x * q.y - p.y * q.x) + p.w * q.z) + p.z * q.w);
}

// a0 p, a1 q, a2 t (float bits), a3 out. The ends copy p or q as they are.
extern "C" void func_80280D58(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t p = low(ctx->r4);
    const uint32_t q = low(ctx->r5);
    const float t = bits_float(low(ctx->r6));
    const uint32_t out = low(ctx->r7);
    if (t == 0.0f || t == 1.0f) {
        const uint32_t source = t == 0.0f ? p : q;
        for (uint32_t i = 0; i < 4; ++i)
            word(rdram, out + 4 * i) = word(rdram, source + 4 * i);
        return;
    }
    write_quaternion(rdram, out, interpolate(rdram, read_quaternion(rdram, p), read_quaternion(rdram, q), t));
}

// a0 quaternion, a1 matrix: its rotation part; the translation column stays.
extern "C" void func_80281CB4(uint8_t* rdram, dideve_context* ctx) {
    pose::quaternion_rotation(rdram, low(ctx->r4), low(ctx->r5));
}
