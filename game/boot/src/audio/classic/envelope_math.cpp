// The classic envelope mixer's ramps, which are exponential: the volume
// after some samples of a ramp, the rate per eight samples that reaches a
// target, and the split of a float into mantissa and exponent they use.
#include "classic.hpp"

#include <cmath>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

template <typename Real>
Real power(Real base, uint32_t exponent) {
    Real result = 1;
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1) != 0)
            result = result * base;
        base = base * base;
    }
    return result;
}

struct Split {
    double mantissa;
    int32_t exponent;
};

// Mantissa and exponent by the bounds and factor of the game's data.
Split split(uint8_t* rdram, double x, uint32_t upper, uint32_t factor, uint32_t lower) {
    if (x == 0.0)
        return {0.0, 0};
    double m = std::fabs(x);
    int32_t e = 0;
    while (m >= read_double(rdram, upper)) {
        m = m * read_double(rdram, factor);
        ++e;
    }
    while (m < read_double(rdram, lower)) {
        m = m + m;
        --e;
    }
    return {x < 0.0 ? -m : m, e};
}

} // namespace

float boot::audio::classic::ramp_volume(float volume, int32_t samples, int16_t rate, uint16_t fraction) {
    const int32_t steps = samples >> 3;
    if (steps == 0)
        return volume;
    const float step =
        static_cast<float>(wrapping_add(static_cast<int32_t>(static_cast<uint32_t>(rate) << 16), fraction)) *
        (1.0f / 65536.0f);
    return volume * power(step, static_cast<uint32_t>(steps));
}

int16_t boot::audio::classic::ramp_rate(uint8_t* rdram, double volume, double target, int32_t samples,
                                        uint16_t& fraction) {
    if (samples == 0) {
        if (volume <= target) {
            fraction = 0xFFFF;
            return 0x7FFF;
        }
        fraction = 0;
        return 0;
    }
    const double smallest = read_double(rdram, classic_rate_smallest);
    if (target < smallest)
        target = smallest;
    if (volume <= 0.0)
        volume = smallest;
    const int32_t steps =
        truncate_to_word(smallest / static_cast<double>(samples) * read_double(rdram, classic_rate_steps));
    const Split ratio =
        split(rdram, target / volume, classic_rate_frexp_upper, classic_rate_frexp_factor, classic_rate_frexp_lower);
    const int32_t j = truncate_to_word(ratio.mantissa * read_double(rdram, classic_rate_mantissa_scale));
    const double entry = read_double(rdram, classic_rate_table + 8 * static_cast<uint32_t>(j - 8));
    const double y = (entry + ratio.exponent) * read_double(rdram, classic_rate_log_scale) /
                     read_double(rdram, classic_rate_log_divisor);
    const double r = power(power(y + read_double(rdram, classic_rate_base), static_cast<uint32_t>(steps)), 8u);
    const auto whole = static_cast<int16_t>(truncate_to_word(r));
    fraction = static_cast<uint16_t>(truncate_to_word((r - whole) * read_double(rdram, classic_rate_fraction_scale)));
    return whole;
}

// f12 volume (float), a1 samples, a2 rate integer part, a3 fraction; f0 =
// the volume.
extern "C" void _getVol(uint8_t*, dideve_context* ctx) {
    ctx->f0.fl = ramp_volume(ctx->f12.fl, static_cast<int32_t>(low(ctx->r5)), static_cast<int16_t>(ctx->r6),
                             static_cast<uint16_t>(ctx->r7));
}

// f12 volume, f14 target (doubles), sp+16 samples, sp+20 address of the
// fraction; v0 = the integer part.
extern "C" void _getRate(uint8_t* rdram, dideve_context* ctx) {
    uint16_t fraction = 0;
    const int16_t rate = ramp_rate(rdram, ctx->f12.d, ctx->f14.d,
                                   static_cast<int32_t>(incoming_argument(rdram, ctx, fifth_argument)), fraction);
    half(rdram, incoming_argument(rdram, ctx, sixth_argument)) = fraction;
    set_result(ctx, static_cast<uint32_t>(static_cast<int32_t>(rate)));
}

// f12 value, a2 address of the exponent; f0 = the mantissa.
extern "C" void _frexpf(uint8_t* rdram, dideve_context* ctx) {
    const Split parts = split(rdram, ctx->f12.fl, classic_frexp_upper, classic_frexp_factor, classic_frexp_lower);
    word(rdram, low(ctx->r6)) = static_cast<uint32_t>(parts.exponent);
    ctx->f0.fl = static_cast<float>(parts.mantissa);
}

// f12 value, a2 exponent; f0 = the value times 2 to the exponent.
extern "C" void _ldexpf(uint8_t*, dideve_context* ctx) {
    const uint32_t exponent = low(ctx->r6);
    ctx->f0.fl =
        exponent == 0 ? ctx->f12.fl : ctx->f12.fl * static_cast<float>(static_cast<int32_t>(1u << (exponent & 31)));
}
