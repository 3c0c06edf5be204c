// The viewing matrix of an eye looking at a target with an up vector: rows
// of right, up and look directions, scaled by the constants K1 and K2, and
// the eye moved to the origin.
#include "float_matrix.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;
using gu::Vector;

// a0 matrix, a1-a3 eye; stack words from sp+16: target, then up.
struct LookAtArguments {
    Vector eye, target, up;
};

LookAtArguments read_arguments(uint8_t* rdram, dideve_context* ctx) {
    return {gu::register_vector(ctx), gu::stack_vector(rdram, ctx, fifth_argument),
            gu::stack_vector(rdram, ctx, eighth_argument)};
}

float length(const Vector& v) { return std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z); }

Vector scaled(const Vector& v, float factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

// float(K / |v|), the division in double precision.
float scale_factor(uint8_t* rdram, uint32_t constant, const Vector& v) {
    return static_cast<float>(read_double(rdram, constant) / static_cast<double>(length(v)));
}

float dot(const Vector& a, const Vector& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

void compute_look_at(uint8_t* rdram, uint32_t matrix, LookAtArguments arguments, LookAtConstants constants) {
    gu::write_identity(rdram, matrix);
    const Vector& e = arguments.eye;
    const Vector& u = arguments.up;
    Vector look{arguments.target.x - e.x, arguments.target.y - e.y, arguments.target.z - e.z};
    look = scaled(look, scale_factor(rdram, constants.k1, look));
    const Vector& l = look;
    Vector right{u.y * l.z - u.z * l.y, u.z * l.x - u.x * l.z, u.x * l.y - u.y * l.x};
    right = scaled(right, scale_factor(rdram, constants.k2, right));
    const Vector& r = right;
    Vector up{l.y * r.z - l.z * r.y, l.z * r.x - l.x * r.z, l.x * r.y - l.y * r.x};
    up = scaled(up, scale_factor(rdram, constants.k2, up));
    const float rows[3][3] = {{r.x, up.x, l.x}, {r.y, up.y, l.y}, {r.z, up.z, l.z}};
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t column = 0; column < 3; ++column)
            gu::write_element(rdram, matrix, row, column, rows[row][column]);
    }
    gu::write_element(rdram, matrix, 3, 0, -dot(e, r));
    gu::write_element(rdram, matrix, 3, 1, -dot(e, up));
    gu::write_element(rdram, matrix, 3, 2, -dot(e, l));
}

} // namespace

extern "C" void guLookAtF(uint8_t* rdram, dideve_context* ctx) {
    compute_look_at(rdram, low(ctx->r4), read_arguments(rdram, ctx), look_at_float_constants);
}

extern "C" void guLookAt(uint8_t* rdram, dideve_context* ctx) {
    gu::compute_into_fixed_point(rdram, ctx, compute_look_at, read_arguments(rdram, ctx), look_at_fixed_constants);
}
