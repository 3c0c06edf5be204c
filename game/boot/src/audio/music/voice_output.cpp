// What a channel sends its voice each frame: the volume from the channel's
// levels and the master volume of its kind, faded while it stops; the pan;
// and the pitch with portamento and bend, turned into a ratio through the
// game's exponential. Each goes out only when it changed.
#include "music.hpp"

#include <bit>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// Computes a channel's volume, pan and pitch from its record in console RAM and hands changed
// values to the voice senders. The record also keeps the last value sent of each, which is what a
// new one is compared with. The pitch path can act on the volume path: a ratio over the limit
// zeroes the channel's velocity, a factor of the volume product. The extern "C" entries at the end
// only unpack registers for these functions.
constexpr uint32_t loudest = 0x7FFF;
constexpr float clamped_ratio = 2.0f;

} // namespace

void music::send_volume_and_pan(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index) {
    // Four factors multiplied in 32 bits with wrapping. Three levels of 127 and a scale of 128
    // give 262193024, which the shift by 13 brings to 32005, just under the limit.
    const int32_t product =
        wrapping_multiply(wrapping_multiply(static_cast<int32_t>(byte(rdram, channel + ch::volume)) *
                                                byte(rdram, channel + ch::envelope_level),
                                            byte(rdram, channel + ch::velocity)),
                          read_s16(rdram, channel + ch::volume_scale));
    // The shift is unsigned, so a product with its top bit set lands far above the limit and is
    // clamped to 0x7FFF.
    uint32_t volume = static_cast<uint32_t>(product) >> 13;
    if (volume > loudest)
        volume = loudest;
    // The master volume is a fraction of 0x8000: at 0x4000 a volume of 32005 becomes 16002.
    const uint32_t master = half(rdram, effect_channel(rdram, channel) ? music_effects_volume : music_songs_volume);
    volume = (volume * master) >> 15;
    // A countdown of -1 means the channel is not stopping. Otherwise the volume shrinks by
    // countdown / length, so 30 left of 60 halves it. Multiplying first keeps the fraction from
    // being cut to 0, and the length must be non-zero here.
    if (static_cast<int32_t>(word(rdram, channel + ch::stop_countdown)) != -1)
        volume = word(rdram, channel + ch::stop_countdown) * volume / word(rdram, channel + ch::stop_length);
    if (volume != half(rdram, channel + ch::last_volume)) {
        half(rdram, channel + ch::last_volume) = static_cast<uint16_t>(volume);
        send_voice_volume(rdram, ctx, voice_index, volume, word(rdram, music_frame_interval));
    }
    // A pan scale of 128 leaves the pan as it is; a scale of 64 turns 100 into 50. The mask keeps
    // seven bits, so a result of 128 wraps to 0.
    const uint32_t pan =
        static_cast<uint32_t>(
            (read_s16(rdram, channel + ch::pan_scale) * static_cast<int32_t>(byte(rdram, channel + ch::pan))) >> 7) &
        0x7F;
    if (pan != byte(rdram, channel + ch::last_pan)) {
        byte(rdram, channel + ch::last_pan) = static_cast<uint8_t>(pan);
        send_voice_pan(rdram, ctx, voice_index, pan);
    }
}

void music::send_pitch(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index, float offset) {
    float note = read_float(rdram, channel + ch::note_pitch);
    const uint8_t glide = byte(rdram, channel + ch::portamento);
    if (glide != 0) {
        const uint16_t ticks = half(rdram, channel + ch::note_ticks);
        // Once the note has lasted longer than the glide, the target pitch itself is recorded as
        // the glide's position.
        if (glide < ticks) {
            write_float(rdram, channel + ch::glide_pitch, note);
        } else {
            const float start = read_float(rdram, channel + ch::glide_start);
            // Linear from the start pitch to the note: from 60 to 72 with a glide of 12, tick 3
            // gives 63 and tick 12 gives 72.
            note = (note - start) / static_cast<float>(glide) * static_cast<float>(ticks) + start;
            write_float(rdram, channel + ch::glide_pitch, note);
        }
    }
    const float pitch = offset + read_float(rdram, channel + ch::bend_offset) + note;
    // An unchanged pitch leaves here, before the exponential is evaluated and before the velocity
    // can be touched.
    if (pitch == read_float(rdram, channel + ch::last_pitch))
        return;
    // The pitch is kept as it was before the clamp below, so a clamped note is not sent again
    // until its pitch moves.
    write_float(rdram, channel + ch::last_pitch, pitch);
    float ratio = exponential(
        rdram, static_cast<float>(static_cast<double>(pitch) * read_double(rdram, semitone_exponent_scale)));
    if (static_cast<double>(ratio) > read_double(rdram, music_pitch_limit)) {
        ratio = clamped_ratio;
        // With a velocity of 0 the next volume product is 0, so the over-limit note falls silent
        // instead of sounding at the clamped ratio.
        byte(rdram, channel + ch::velocity) = 0;
    }
    send_voice_pitch(rdram, ctx, voice_index, ratio);
}

// Polynomials in x, their powers in single precision, their terms and sum
// in double precision.
float music::exponential(uint8_t* rdram, float x) {
    if (x == 0.0f)
        return 1.0f;
    const float y = x > 0.0f ? x : -x;
    float power = 1.0f;
    // Each call raises the power by one, so the coefficients must be passed once each and in
    // ascending order.
    auto term = [&](uint32_t coefficient) {
        power *= y;
        return read_double(rdram, coefficient) * static_cast<double>(power);
    };
    if (x > 0.0f) {
        double sum = read_double(rdram, exp_positive_coefficients[0]);
        for (uint32_t k = 1; k < std::size(exp_positive_coefficients); ++k)
            sum += term(exp_positive_coefficients[k]);
        return static_cast<float>(sum);
    }
    // For a negative x this is the reciprocal of a polynomial in |x|. The numerator is also the
    // denominator's constant term, so the result approaches 1 as x approaches 0.
    const double numerator = read_double(rdram, exp_negative_numerator);
    double denominator = numerator;
    for (const uint32_t coefficient : exp_negative_coefficients)
        denominator += term(coefficient);
    return static_cast<float>(numerator / denominator);
}

extern "C" void func_80008464(uint8_t* rdram, dideve_context* ctx) {
    send_volume_and_pan(rdram, ctx, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)));
}

extern "C" void func_800085B8(uint8_t* rdram, dideve_context* ctx) {
    // The offset arrives in the integer register r6 as float bits, hence the bit cast;
    // func_80008C78 takes its float from f12 instead.
    send_pitch(rdram, ctx, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)), std::bit_cast<float>(low(ctx->r6)));
}

extern "C" void func_80008C78(uint8_t* rdram, dideve_context* ctx) { ctx->f0.fl = exponential(rdram, ctx->f12.fl); }
