// Rotation by an angle in degrees about an axis. The axis is normalised in
// place in the argument words (a2 and a3 go to their home slots in the
// caller's frame, beside z at sp+16), as the console's code leaves them.
#include "float_matrix.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;

struct RotateArguments {
    float angle, x, y, z;
};

// a0 matrix, a1 angle, a2-a3 axis x and y, sp+16 axis z.
RotateArguments normalise_axis(uint8_t* rdram, const dideve_context* ctx) {
    // The home slots of a2 and a3 lie right below the fifth argument.
    const uint32_t axis = low(ctx->r29) + stack_slot(third_argument);
    word(rdram, axis) = low(ctx->r6);
    word(rdram, axis + 4) = low(ctx->r7);
    gu::normalize(rdram, axis, axis + 4, axis + 8);
    return {bits_float(low(ctx->r5)), read_float(rdram, axis), read_float(rdram, axis + 4),
            read_float(rdram, axis + 8)};
}

void compute_rotation(uint8_t* rdram, uint32_t matrix, RotateArguments a) {
    const float angle = a.angle * read_float(rdram, rotate_degrees_to_radians);
    const float s = gu::sine(rdram, angle);
    const float c = gu::cosine(rdram, angle);
    const float t = 1.0f - c;
    const float x = a.x;
    const float y = a.y;
    const float z = a.z;
    const float xy = (x * y) * t;
    const float yz = (z * y) * t;
    const float zx = (z * x) * t;
    gu::write_identity(rdram, matrix);
    gu::write_element(rdram, matrix, 0, 0, x * x + (1.0f - x * x) * c);
    gu::write_element(rdram, matrix, 1, 1, y * y + (1.0f - y * y) * c);
    gu::write_element(rdram, matrix, 2, 2, z * z + (1.0f - z * z) * c);
    gu::write_element(rdram, matrix, 0, 1, s * z + xy);
    gu::write_element(rdram, matrix, 1, 0, xy - s * z);
    gu::write_element(rdram, matrix, 2, 0, s * y + zx);
    gu::write_element(rdram, matrix, 0, 2, zx - s * y);
    gu::write_element(rdram, matrix, 1, 2, yz + s * x);
    gu::write_element(rdram, matrix, 2, 1, yz - s * x);
}

} // namespace

extern "C" void guRotateF(uint8_t* rdram, dideve_context* ctx) {
    compute_rotation(rdram, low(ctx->r4), normalise_axis(rdram, ctx));
}

extern "C" void guRotate(uint8_t* rdram, dideve_context* ctx) {
    gu::compute_into_fixed_point(rdram, ctx, compute_rotation, normalise_axis(rdram, ctx));
}
