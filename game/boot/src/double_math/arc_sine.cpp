// Arc sine through the two-argument arc tangent, and arc cosine from it.
#include "double_math.hpp"

#include <boot/console_library_names.hpp>

double boot::math::arc_sine(uint8_t* rdram, dideve_context* ctx, double x) {
    if (x > read_double(rdram, arc_sine_upper_bound) || x < read_double(rdram, arc_sine_lower_bound))
        return report_domain_error(rdram, ctx, name_arc_sine, x, 0.0);
    const double u = read_double(rdram, arc_sine_one) - x * x;
    const double s = u < 0.0 || std::isnan(u) ? square_root(rdram, ctx, u) : std::sqrt(u);
    return arc_tangent2(rdram, ctx, x, s);
}

using namespace boot;

// f12 x; f0 = the arc sine of x.
extern "C" void func_80026050(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.d = math::arc_sine(rdram, ctx, ctx->f12.d);
}

// f12 x; f0 = the arc cosine of x.
extern "C" void func_80026128(uint8_t* rdram, dideve_context* ctx) {
    const double x = ctx->f12.d;
    if (x > read_double(rdram, arc_cosine_upper_bound) || x < read_double(rdram, arc_cosine_lower_bound)) {
        ctx->f0.d = math::report_domain_error(rdram, ctx, name_arc_cosine, x, 0.0);
        return;
    }
    ctx->f0.d = read_double(rdram, arc_cosine_quarter_turn) - math::arc_sine(rdram, ctx, x);
}
