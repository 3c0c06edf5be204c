// Volume ramps of the envelope mixer: the volume reached after some samples
// of a ramp, and the rate per eight samples that reaches a target, as an
// integer part and a 16-bit fraction.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

int16_t boot::audio::ramp_volume(int16_t volume, int32_t samples, int16_t rate, uint16_t fraction) {
    const int32_t steps = samples >> 3;
    if (steps == 0)
        return volume;
    const int32_t whole = wrapping_multiply(steps, rate);
    const int32_t part = wrapping_multiply(steps, fraction) >> 16;
    return static_cast<int16_t>(wrapping_add(wrapping_add(volume, whole), part));
}

int16_t boot::audio::ramp_rate(uint8_t* rdram, double current, double target, int32_t samples, uint16_t& fraction) {
    if (samples == 0) {
        if (target < current) {
            fraction = 0;
            return -32768;
        }
        fraction = 0xFFFF;
        return 32767;
    }
    const double smallest = read_double(rdram, ramp_smallest_volume);
    if (target < smallest)
        target = smallest;
    const double inverse = smallest / static_cast<double>(samples);
    if (current <= 0.0)
        current = smallest;
    const double a = (target - current) * inverse * read_double(rdram, ramp_samples_per_step);
    const int32_t whole = truncate_to_word(a);
    const double b = smallest + (a - whole);
    const int32_t carry = truncate_to_word(b);
    const double scaled = (b - carry) * read_double(rdram, ramp_fraction_scale);
    // The console converts to unsigned by way of a signed conversion.
    const double bound = read_double(rdram, ramp_unsigned_bound);
    const uint32_t bits = scaled >= bound ? static_cast<uint32_t>(truncate_to_word(scaled - bound)) | 0x80000000u
                                          : static_cast<uint32_t>(truncate_to_word(scaled));
    fraction = static_cast<uint16_t>(bits);
    return static_cast<int16_t>(wrapping_add(wrapping_add(whole, carry), -1));
}

// a0 volume, a1 samples, a2 rate integer part, a3 rate fraction; v0 = the
// volume as s16.
extern "C" void n_getVol(uint8_t*, dideve_context* ctx) {
    const int16_t volume = ramp_volume(static_cast<int16_t>(ctx->r4), static_cast<int32_t>(low(ctx->r5)),
                                       static_cast<int16_t>(ctx->r6), static_cast<uint16_t>(ctx->r7));
    set_result(ctx, static_cast<uint32_t>(static_cast<int32_t>(volume)));
}

// f12 current volume, f14 target (doubles), sp+16 samples, sp+20 address of
// a u16 for the fraction; v0 = the integer part as s16.
extern "C" void n_getRate(uint8_t* rdram, dideve_context* ctx) {
    uint16_t fraction = 0;
    const int16_t rate = ramp_rate(rdram, ctx->f12.d, ctx->f14.d,
                                   static_cast<int32_t>(incoming_argument(rdram, ctx, fifth_argument)), fraction);
    half(rdram, incoming_argument(rdram, ctx, sixth_argument)) = fraction;
    set_result(ctx, static_cast<uint32_t>(static_cast<int32_t>(rate)));
}
