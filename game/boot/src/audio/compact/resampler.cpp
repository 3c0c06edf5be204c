// The voice's resampler: pulls as many decoded samples as the pitch needs
// for one sub-frame and resamples them to 184, carrying the fractional
// input position from one sub-frame to the next; at unity pitch it only
// moves the decoded samples into place.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

constexpr uint32_t clamped_pitch_bits = 0x3FFFFEB0; // 1.99996

} // namespace

uint32_t boot::audio::resample_pull(uint8_t* rdram, dideve_context* ctx, uint32_t voice, int16_t& position,
                                    uint32_t cmd) {
    int16_t decoded = static_cast<int16_t>(dmem::decoded);
    if (word(rdram, voice + pvoice::unity) != 0) {
        cmd = adpcm_pull(rdram, ctx, voice, decoded, sub_frame_samples, cmd);
        Commands commands{rdram, cmd};
        commands.move(static_cast<uint16_t>(decoded), static_cast<uint16_t>(position), sub_frame_bytes);
        return commands.end;
    }
    float ratio = read_float(rdram, voice + pvoice::pitch);
    if (static_cast<double>(ratio) > read_double(rdram, pitch_limit))
        ratio = std::bit_cast<float>(clamped_pitch_bits);
    const int32_t pitch = truncate_to_word(ratio * 32768.0f);
    ratio = static_cast<float>(pitch) / 32768.0f;
    write_float(rdram, voice + pvoice::pitch, ratio);
    const float needed = ratio * static_cast<float>(sub_frame_samples) + read_float(rdram, voice + pvoice::fraction);
    const int32_t count = truncate_to_word(needed);
    write_float(rdram, voice + pvoice::fraction, needed - static_cast<float>(count));
    cmd = adpcm_pull(rdram, ctx, voice, decoded, count, cmd);
    Commands commands{rdram, cmd};
    commands.resample(physical(rdram, ctx, word(rdram, voice + pvoice::resampler_state)),
                      word(rdram, voice + pvoice::resampler_first), static_cast<uint32_t>(pitch),
                      static_cast<uint16_t>(decoded), dmem::voice);
    word(rdram, voice + pvoice::resampler_first) = 0;
    return commands.end;
}

// a0 voice, a1 address of the s16 output position, a2 command pointer.
extern "C" void n_alResamplePull(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t position_address = low(ctx->r5);
    int16_t position = read_s16(rdram, position_address);
    const uint32_t end = resample_pull(rdram, ctx, low(ctx->r4), position, low(ctx->r6));
    write_s16(rdram, position_address, position);
    set_result(ctx, end);
}

// a0 voice, a1 type, a2 data; v0 = 0. The loader takes every parameter.
extern "C" void n_alResampleParam(uint8_t* rdram, dideve_context* ctx) {
    load_param(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)), low(ctx->r6));
    set_result(ctx, 0);
}
