// Sine, arc sine and arc cosine of radians, without the C library: the sine
// by a short odd series, the arc sine by the game's sine table.
#include "pose_math.hpp"

using namespace main_segment;

namespace main_segment::pose {

namespace {

// The series starts from no less than this, so the sine is never 0 (the
// interpolation divides by it).
constexpr float smallest = 0.0001f;
constexpr float series_3 = 0.166666f;
constexpr float series_5 = 0.0083333f;
constexpr float series_7 = 0.0002f;
// Radians per step of the table: pi/2 over 256 steps.
constexpr float radians_per_step = 0.006135923f;

} // namespace

// The reduction holds from -3 pi/2 to pi; callers stay within 0 to pi.
float sine(float x) {
    if (x >= 0.0f && x < smallest)
        x = smallest;
    else if (x > -smallest && x < 0.0f)
        x = -smallest;
    float y = x;
    bool negative = false;
    if (x >= 0.0f && x < quarter_turn) {
        y = x;
    } else if (x >= quarter_turn && x <= half_turn) {
        y = half_turn - x;
    } else if (x >= -quarter_turn && x < 0.0f) {
        y = -x;
        negative = true;
    } else {
        y = x + half_turn;
        negative = true;
    }
    const float y2 = y * y;
    const float y3 = y * y2;
    const float y5 = y2 * y3;
    const float y7 = y2 * y5;
    const float result = ((y - series_3 * y3) + series_5 * y5) - series_7 * y7;
    return negative ? -result : result;
}

uint32_t table_step(uint8_t* rdram, float magnitude) {
    uint32_t low_step = 0;
    uint32_t high_step = table_last_step + 1;
    while (high_step - low_step > 1) {
        const uint32_t middle = (low_step + high_step) / 2;
        if (table_sine(rdram, middle) <= magnitude)
            low_step = middle;
        else
            high_step = middle;
    }
    return low_step;
}

// Linear between the table's entries; magnitudes above 1 continue its last
// step.
float arc_sine(uint8_t* rdram, float x) {
    const float magnitude = x < 0.0f ? -x : x;
    const uint32_t step = table_step(rdram, magnitude);
    const float below = table_sine(rdram, step);
    const float above = table_sine(rdram, step + 1);
    const float result = (static_cast<float>(step) + (magnitude - below) / (above - below)) * radians_per_step;
    return x < 0.0f ? -result : result;
}

float arc_cosine(uint8_t* rdram, float x) { return quarter_turn - arc_sine(rdram, x); }

} // namespace main_segment::pose

// f12 radians; f0 the sine.
extern "C" void func_8028189C(uint8_t*, dideve_context* ctx) { ctx->f0.fl = pose::sine(ctx->f12.fl); }

extern "C" void func_80281348(uint8_t* rdram, dideve_context* ctx) { ctx->f0.fl = pose::arc_sine(rdram, ctx->f12.fl); }

extern "C" void func_80281460(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl = pose::arc_cosine(rdram, ctx->f12.fl);
}
