// When a runner at a given speed meets a moving player: the roots of
// |target + velocity·t − runner| = speed·t + reach on the ground plane, in
// ticks, since the records' velocities are per tick. Both solvers answer
// with codes far beyond any play's length when there is no meeting.
#include "../ovl_a_code.hpp"

#include <ovl_a/ai_names.hpp>

#include <algorithm>
#include <cmath>

using namespace ovl_a;

namespace {

constexpr float no_root = 100000.0f;
constexpr float no_motion = 200000.0f;
constexpr float both_roots_behind = 300000.0f;
constexpr float met_in_the_past = 400000.0f;
constexpr float within_reach = std::bit_cast<float>(0x3A83126Fu); // 0.001
constexpr float same_spot = std::bit_cast<float>(0x3C23D70Au);    // 0.01
constexpr float not_closing = std::bit_cast<float>(0xB8D1B717u);  // -0.0001
constexpr float tick_reach = 8.0f;
constexpr int32_t never = 1000;

struct Ground {
    float x;
    float z;
};

Ground position(uint8_t* rdram, uint32_t record) {
    return {read_float(rdram, record + player::pos_x), read_float(rdram, record + player::pos_z)};
}

Ground velocity(uint8_t* rdram, uint32_t record) {
    return {read_float(rdram, record + player::vel_x), read_float(rdram, record + player::vel_z)};
}

float meeting_with_reach(uint8_t* rdram, Ground gap, Ground moving, float speed, float reach, bool first_root) {
    const float a = moving.x * moving.x + moving.z * moving.z - speed * speed;
    const float b = -2.0f * (gap.x * moving.x + gap.z * moving.z + speed * reach);
    const float c = gap.x * gap.x + gap.z * gap.z - reach * reach;
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return no_root;
    if (c < within_reach)
        return 0.0f;
    const double epsilon = read_double(rdram, reach_epsilon);
    const bool flat_a = std::fabs(static_cast<double>(a)) < epsilon;
    const bool flat_b = std::fabs(static_cast<double>(b)) < epsilon;
    if (flat_a && flat_b)
        return no_motion;
    if (flat_a) {
        const float t = -c / b;
        return t >= 0.0f ? t : met_in_the_past;
    }
    if (flat_b) {
        const float t = -c / a;
        return t >= 0.0f ? std::sqrt(t) : both_roots_behind;
    }
    const float root = std::sqrt(discriminant);
    const float r1 = (root - b) / (2.0f * a);
    const float r2 = (-b - root) / (2.0f * a);
    if (r1 < 0.0f && r2 < 0.0f)
        return both_roots_behind;
    if (r1 >= 0.0f && r2 >= 0.0f && first_root)
        return std::min(r1, r2);
    return std::max(r1, r2);
}

int32_t meeting_in_ticks(uint8_t* rdram, Ground gap, Ground moving, float speed) {
    const float distance = std::sqrt(gap.x * gap.x + gap.z * gap.z);
    if (distance < same_spot)
        return 1;
    // Only the gap left once the runner is within arm's length counts.
    const float remaining = std::max(distance - tick_reach, 0.0f);
    const Ground left = {gap.x / distance * remaining, gap.z / distance * remaining};
    const float a = moving.x * moving.x + moving.z * moving.z - speed * speed;
    const float b = -2.0f * (left.x * moving.x + left.z * moving.z);
    const float c = left.x * left.x + left.z * left.z;
    if (std::fabs(static_cast<double>(a)) < read_double(rdram, tick_epsilon)) {
        if (b >= not_closing)
            return never;
        return std::min(truncate_to_word(-c / b), never);
    }
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return never;
    const float root = std::sqrt(discriminant);
    const int32_t r1 = truncate_to_word((root - b) / (2.0f * a));
    const int32_t r2 = truncate_to_word((-b - root) / (2.0f * a));
    if (r1 < 0 && r2 < 0)
        return never;
    if (r1 < 0)
        return r2;
    if (r2 < 0)
        return r1;
    return std::min(r1, r2);
}

Ground gap_between(uint8_t* rdram, uint32_t runner, uint32_t target) {
    const Ground from = position(rdram, runner);
    const Ground to = position(rdram, target);
    return {from.x - to.x, from.z - to.z};
}

} // namespace

// a0, a1 positions; f0 their distance on the ground.
extern "C" void ovl_a_func_80316718(uint8_t* rdram, dideve_context* ctx) {
    const Ground gap = gap_between(rdram, low(ctx->r4), low(ctx->r5));
    ctx->f0.fl = std::sqrt(gap.x * gap.x + gap.z * gap.z);
}

// a0 runner record, a1 runner speed (f32), a2 target record, a3 the
// target's velocity (x at +0, z at +8); stack: the reach (f32) and 0 for
// the earlier of two meetings ahead. f0 the meeting time in ticks or a code.
extern "C" void ovl_a_func_80314718(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t moving = low(ctx->r7);
    const float reach = bits_float(incoming_argument(rdram, ctx, fifth_argument));
    const bool first_root = incoming_argument(rdram, ctx, sixth_argument) == 0;
    const float time = meeting_with_reach(rdram, gap_between(rdram, low(ctx->r4), low(ctx->r6)),
                                          {read_float(rdram, moving), read_float(rdram, moving + 8)},
                                          bits_float(low(ctx->r5)), reach, first_root);
    if (time < 0.0f)
        print_debug(rdram, ctx, negative_time_format);
    ctx->f0.fl = time;
}

// a0 runner index, a1 target index, a2 runner speed (f32); v0 the ticks
// until the runner is within arm's length, 1000 for never.
extern "C" void ovl_a_func_803164E0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t target = player_at(low(ctx->r5));
    const int32_t ticks = meeting_in_ticks(rdram, gap_between(rdram, player_at(low(ctx->r4)), target),
                                           velocity(rdram, target), bits_float(low(ctx->r6)));
    set_result(ctx, static_cast<uint32_t>(ticks));
}
