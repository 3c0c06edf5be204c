// The classic resampler: pulls as many source samples as the pitch needs
// and resamples them to the count asked for, or at unity pitch only moves
// them into place.
#include "classic.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

// Scaled by 32768 and truncated this gives 65534, which still fits in 16 bits.
constexpr uint32_t clamped_pitch_bits = 0x3FFFFEB0; // 1.99996
constexpr uint32_t frame_size = 0x20;
// Lies above sp+16, where a pull looks for its fifth argument, so the call to the source does not
// overwrite it.
constexpr uint32_t frame_input = 0x18; // the source's DMEM position

} // namespace

// a0 resampler, a1 heap.
extern "C" void alResampleNew(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t f = low(ctx->r4);
    init_filter(rdram, f, resample_pull, resample_parameter, FilterType::resampler);
    word(rdram, f + resample_filter::state) = heap_allocate(rdram, low(ctx->r5), 1, decoder_state_size);
    write_float(rdram, f + resample_filter::fraction, 0.0f);
    // Marks the next resample command as the first one, so it does not continue from old state;
    // alResamplePull clears the mark once a command is written.
    word(rdram, f + resample_filter::first) = 1;
    word(rdram, f + resample_filter::motion) = 0;
    write_float(rdram, f + resample_filter::ratio, 1.0f);
    word(rdram, f + resample_filter::unity) = 0;
    word(rdram, f + resample_filter::event_word) = 0;
    word(rdram, f + resample_filter::event_word_2) = 0;
}

// a0 resampler, a1 code, a2 value; v0 = 0.
extern "C" void alResampleParam(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t f = low(ctx->r4);
    const auto code = static_cast<int32_t>(low(ctx->r5));
    const uint32_t value = low(ctx->r6);
    switch (code) {
    case set_source:
        word(rdram, f + filter::source) = value;
        break;
    // Restarts the stream but keeps the ratio, so the pitch set earlier still holds. The source is
    // reset too, since its position belongs to the same stream.
    case reset:
        write_float(rdram, f + resample_filter::fraction, 0.0f);
        word(rdram, f + resample_filter::first) = 1;
        word(rdram, f + resample_filter::motion) = 0;
        word(rdram, f + resample_filter::unity) = 0;
        forward_to_source(rdram, ctx, f, reset, 0);
        break;
    case set_pitch:
        // The value is the bit pattern of a float, stored as it comes and read back with
        // read_float in the pull.
        word(rdram, f + resample_filter::ratio) = value;
        break;
    case unity_pitch:
        // Stays set until a reset. A pitch set in the meantime is stored, but the pull does not
        // use it.
        word(rdram, f + resample_filter::unity) = 1;
        break;
    case start:
        word(rdram, f + resample_filter::motion) = 1;
        forward_to_source(rdram, ctx, f, start, 0);
        break;
    default:
        // Codes not handled here go on to the source with their value, which lets a parameter
        // reach filters further down the chain.
        forward_to_source(rdram, ctx, f, code, value);
        break;
    }
    set_result(ctx, 0);
}

// a0 resampler, a1 address of the output position, a2 samples, a3 sample
// offset, sp+16 command pointer.
extern "C" void alResamplePull(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t f = low(ctx->r4);
    const uint32_t output = low(ctx->r5);
    const auto n = static_cast<int32_t>(low(ctx->r6));
    const uint32_t offset = low(ctx->r7);
    // Fetched before the frame is opened, because the argument is found relative to the caller's
    // stack pointer.
    const uint32_t cmd = incoming_argument(rdram, ctx, fifth_argument);
    if (n == 0) {
        set_result(ctx, cmd);
        return;
    }
    const FrameScope frame(ctx, frame_size);
    const uint32_t input = low(ctx->r29) + frame_input;
    // The source gets the address of this halfword and may move it, as alRaw16Pull does to
    // realign, so it is read again after each pull below.
    write_s16(rdram, input, dmem::decoded);
    const uint32_t source = word(rdram, f + filter::source);
    // At unity one source sample makes one output sample, so exactly n are pulled and moved; the
    // ratio, the fraction and the first mark stay untouched.
    if (word(rdram, f + resample_filter::unity) != 0) {
        ClassicCommands commands{rdram, pull_filter(rdram, ctx, source, input, n, offset, cmd)};
        commands.move(static_cast<uint16_t>(read_s16(rdram, input)), static_cast<uint16_t>(read_s16(rdram, output)),
                      2 * static_cast<uint32_t>(n));
        set_result(ctx, commands.end);
        return;
    }
    float ratio = read_float(rdram, f + resample_filter::ratio);
    if (static_cast<double>(ratio) > read_double(rdram, classic_pitch_limit))
        ratio = std::bit_cast<float>(clamped_pitch_bits);
    // Cuts the ratio to the steps of 1/32768 that the command carries. The samples counted here
    // then match those the resampler uses up, and the two do not drift apart.
    ratio = static_cast<float>(truncate_to_word(ratio * 32768.0f)) / 32768.0f;
    write_float(rdram, f + resample_filter::ratio, ratio);
    // The fraction carries the part of a source sample left over from pull to pull. At ratio 1.5
    // and n = 5 the first pull needs 7.5, takes 7 and keeps 0.5; the second needs 8.0, takes 8 and
    // keeps 0.
    const float needed = ratio * static_cast<float>(n) + read_float(rdram, f + resample_filter::fraction);
    const int32_t count = truncate_to_word(needed);
    write_float(rdram, f + resample_filter::fraction, needed - static_cast<float>(count));
    ClassicCommands commands{rdram, pull_filter(rdram, ctx, source, input, count, offset, cmd)};
    commands.set_buffers(static_cast<uint16_t>(read_s16(rdram, input)), static_cast<uint16_t>(read_s16(rdram, output)),
                         2 * static_cast<uint32_t>(n));
    const uint32_t state = physical(rdram, ctx, word(rdram, f + resample_filter::state));
    // The state is kept in RAM between commands, so its physical address goes along; the pitch is
    // sent as a whole number of 1/32768 steps, 49152 for 1.5.
    commands.flags_word(op_resample, word(rdram, f + resample_filter::first),
                        static_cast<uint32_t>(truncate_to_word(ratio * 32768.0f)), state);
    word(rdram, f + resample_filter::first) = 0;
    set_result(ctx, commands.end);
}
