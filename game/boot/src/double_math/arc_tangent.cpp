// Arc tangents: the two-argument form by quadrant, the one-argument form as
// the angle of a fixed-point vector found by CORDIC iterations.
#include "double_math.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;

// 1.0 in the CORDIC kernel's fixed-point format.
constexpr int64_t fixed_one = int64_t{0x10000000} << 32;
constexpr uint32_t cordic_iterations = 52;

double flip_sign(double value) { return std::bit_cast<double>(std::bit_cast<uint64_t>(value) ^ (uint64_t{1} << 63)); }

int64_t wrapping_add64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t wrapping_subtract64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

} // namespace

double boot::math::cordic_angle(uint8_t* rdram, int64_t x, int64_t y) {
    int64_t angle = 0;
    for (uint32_t i = 0; i < cordic_iterations; ++i) {
        const auto step = static_cast<int64_t>(dideve::memory::read_double_word(rdram, cordic_angles + 8 * i));
        const int64_t x_shifted = x >> i;
        const int64_t y_shifted = y >> i;
        if (y < 0) {
            x = wrapping_subtract64(x, y_shifted);
            y = wrapping_add64(y, x_shifted);
            angle = wrapping_subtract64(angle, step);
        } else {
            x = wrapping_add64(x, y_shifted);
            y = wrapping_subtract64(y, x_shifted);
            angle = wrapping_add64(angle, step);
        }
    }
    return integer_to_double(angle) / read_double(rdram, cordic_angle_divisor);
}

double boot::math::arc_tangent(uint8_t* rdram, double x) {
    const bool negative = x < 0.0;
    if (negative)
        x = -x;
    double angle = x;
    if (!(x <= read_double(rdram, arc_tangent_small_bound))) {
        const double one = read_double(rdram, arc_tangent_one);
        if (x >= one)
            angle = cordic_angle(rdram, double_to_integer((one / x) * read_double(rdram, arc_tangent_reciprocal_scale)),
                                 fixed_one);
        else
            angle = cordic_angle(rdram, fixed_one, double_to_integer(x * read_double(rdram, arc_tangent_scale)));
    }
    return negative ? flip_sign(angle) : angle;
}

double boot::math::arc_tangent2(uint8_t* rdram, dideve_context* ctx, double y, double x) {
    if (x == 0.0) {
        if (y == 0.0)
            return report_domain_error(rdram, ctx, name_arc_tangent2, x, y);
        return y > 0.0 ? read_double(rdram, arc_tangent2_quarter_turn)
                       : read_double(rdram, arc_tangent2_minus_quarter_turn);
    }
    const double angle = arc_tangent(rdram, y / x);
    if (x > 0.0)
        return angle;
    if (y > 0.0)
        return angle + read_double(rdram, arc_tangent2_half_turn_above);
    if (y == 0.0)
        return read_double(rdram, arc_tangent2_half_turn_on_axis);
    return angle - read_double(rdram, arc_tangent2_half_turn_below);
}

// f12 y, f14 x; f0 = the angle of the point (x, y).
extern "C" void func_800264A0(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.d = math::arc_tangent2(rdram, ctx, ctx->f12.d, ctx->f14.d);
}

// f12 x; f0 = its arc tangent.
extern "C" void func_80026388(uint8_t* rdram, dideve_context* ctx) { ctx->f0.d = math::arc_tangent(rdram, ctx->f12.d); }

// a0:a1 X, a2:a3 Y in fixed point; the angle as a double at the address in
// the stack word at sp+16.
extern "C" void func_800261D0(uint8_t* rdram, dideve_context* ctx) {
    const double angle = math::cordic_angle(rdram, static_cast<int64_t>(register_pair(ctx->r4, ctx->r5)),
                                            static_cast<int64_t>(register_pair(ctx->r6, ctx->r7)));
    write_double(rdram, incoming_argument(rdram, ctx, fifth_argument), angle);
}
