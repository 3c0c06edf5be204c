// Three points mapped into their bounding box's unit square.
#include "../library_code.hpp"

#include <algorithm>

using namespace boot;

namespace {

constexpr uint32_t points = 3;
constexpr uint32_t point_bytes = 8;
constexpr uint32_t normalised = 0x18;

} // namespace

// a1 points at x0, y0, x1, y1, x2, y2 (f32); each point's place in the
// bounding box goes to +0x18 on, x and y alternating. A box of no width or
// no height counts as 1 across.
extern "C" void func_8001473C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t triangle = low(ctx->r5);
    for (uint32_t axis = 0; axis < 2; ++axis) {
        float values[points];
        for (uint32_t i = 0; i < points; ++i)
            values[i] = read_float(rdram, triangle + point_bytes * i + 4 * axis);
        const auto [lowest, highest] = std::minmax_element(values, values + points);
        const float minimum = *lowest;
        float extent = *highest - minimum;
        if (extent == 0.0f)
            extent = 1.0f;
        for (uint32_t i = 0; i < points; ++i)
            write_float(rdram, triangle + normalised + point_bytes * i + 4 * axis, (values[i] - minimum) / extent);
    }
}
