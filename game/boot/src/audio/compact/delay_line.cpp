// The effect unit's delay line in RAM: spans of it loaded into and saved
// from DMEM, split in two where they run past the line's end; a section's
// output tap, read through the chorus resampler when the section has one;
// and the low-pass filter over a buffer.
#include "compact.hpp"

#include "../effects.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

enum class Direction { load, save };

// A span of `bytes` at `address` of the line, in one part or two.
uint32_t transfer(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t address, uint32_t buffer, uint32_t bytes,
                  Direction direction, uint32_t cmd) {
    const uint32_t start = word(rdram, unit + fx_unit::start);
    const uint32_t line_bytes = 2 * word(rdram, unit + fx_unit::length);
    const uint32_t end = start + line_bytes;
    if (address < start)
        address += line_bytes;
    Commands commands{rdram, cmd};
    auto part = [&](uint32_t dmem_buffer, uint32_t count, uint32_t at) {
        const uint32_t ram = physical(rdram, ctx, at);
        if (direction == Direction::load)
            commands.load(dmem_buffer, count, ram);
        else
            commands.save(dmem_buffer, count, ram);
    };
    if (end < address + bytes) {
        const uint32_t first = (end - address) & ~1u;
        part(buffer, first, address);
        part(buffer + first, bytes - first, start);
    } else {
        part(buffer, bytes, address);
    }
    return commands.end;
}

} // namespace

uint32_t boot::audio::save_to_line(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t address,
                                   uint32_t buffer, uint32_t cmd) {
    return transfer(rdram, ctx, unit, address, buffer, sub_frame_bytes, Direction::save, cmd);
}

uint32_t boot::audio::load_from_line(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t address,
                                     uint32_t buffer, int32_t samples, uint32_t cmd) {
    return transfer(rdram, ctx, unit, address, buffer, 2 * static_cast<uint32_t>(samples), Direction::load, cmd);
}

uint32_t boot::audio::load_output_tap(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t delay,
                                      uint32_t buffer, uint32_t cmd) {
    const uint32_t position = word(rdram, unit + fx_unit::position);
    const uint32_t output = word(rdram, delay + fx_delay::output);
    const uint32_t chorus = word(rdram, delay + fx_delay::chorus);
    if (chorus == 0)
        return load_from_line(rdram, ctx, unit, position - 2 * output, buffer, sub_frame_samples, cmd);

    const float offset = step_modulation(rdram, delay, sub_frame_samples);
    const auto span = static_cast<int32_t>(output - word(rdram, delay + fx_delay::input));
    const float shift = static_cast<float>(truncate_to_word(offset / static_cast<float>(span) * 32768.0f)) / 32768.0f;
    const auto ratio = static_cast<float>(read_double(rdram, chorus_base_ratio) - static_cast<double>(shift));
    const float needed =
        ratio * static_cast<float>(sub_frame_samples) + read_float(rdram, chorus + resample_filter::fraction);
    const int32_t count = truncate_to_word(needed);
    write_float(rdram, chorus + resample_filter::fraction, needed - static_cast<float>(count));
    const auto drift = static_cast<int32_t>(word(rdram, delay + fx_delay::drift));
    const uint32_t tap = position + 2 * static_cast<uint32_t>(drift - static_cast<int32_t>(output));
    const uint32_t align = (tap >> 1) & 3;
    cmd =
        load_from_line(rdram, ctx, unit, tap - 2 * align, dmem::chorus_input, count + static_cast<int32_t>(align), cmd);
    Commands commands{rdram, cmd};
    commands.resample(physical(rdram, ctx, word(rdram, chorus + resample_filter::state)),
                      word(rdram, chorus + resample_filter::first),
                      static_cast<uint32_t>(truncate_to_word(ratio * 32768.0f)), dmem::chorus_input + 2 * align,
                      buffer);
    word(rdram, chorus + resample_filter::first) = 0;
    word(rdram, delay + fx_delay::drift) = static_cast<uint32_t>(drift + count - sub_frame_samples);
    return commands.end;
}

uint32_t boot::audio::filter_buffer(uint8_t* rdram, dideve_context* ctx, uint32_t filter, uint32_t buffer,
                                    uint32_t cmd) {
    Commands commands{rdram, cmd};
    commands.load_codebook(32, physical(rdram, ctx, filter + low_pass::coefficients));
    commands.pole_filter(word(rdram, filter + low_pass::first) & 0xFF, read_s16(rdram, filter + low_pass::gain), buffer,
                         physical(rdram, ctx, word(rdram, filter + low_pass::state)));
    word(rdram, filter + low_pass::first) = 0;
    return commands.end;
}

// a0 effect unit, a1 delay-line address, a2 DMEM buffer, a3 command pointer.
extern "C" void _n_saveBuffer(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, save_to_line(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6), low(ctx->r7)));
}

// a0 effect unit, a1 delay-line address, a2 DMEM buffer, a3 samples, sp+16
// command pointer.
extern "C" void _n_loadBuffer(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cmd = incoming_argument(rdram, ctx, fifth_argument);
    set_result(ctx, load_from_line(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6),
                                   static_cast<int32_t>(low(ctx->r7)), cmd));
}

// a0 effect unit, a1 delay section, a2 DMEM buffer, a3 command pointer.
extern "C" void func_8000D3C4(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, load_output_tap(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6), low(ctx->r7)));
}

// a0 low-pass filter, a1 DMEM buffer, a2 command pointer.
extern "C" void _n_filterBuffer(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, filter_buffer(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6)));
}
