// The classic effect unit's pull: the aux bus's signal folded to one
// channel into the delay line, each section's taps loaded, mixed, filtered
// and written back, and the sections' outputs summed as the wet signal.
#include "classic.hpp"

#include "../effects.hpp"

#include "../delay_sections.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

enum class Direction { load, save };

// Treats the delay line as a ring of 16-bit samples and splits a run that crosses its end into two
// commands. The position may lie up to one line length below the start, and the run must not be
// longer than the line. Returns the advanced command pointer.
uint32_t transfer(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t position, uint32_t buffer,
                  int32_t samples, Direction direction, uint32_t cmd) {
    const uint32_t base = word(rdram, unit + fx_unit::start);
    const uint32_t line_bytes = 2 * word(rdram, unit + fx_unit::length);
    const uint32_t end = base + line_bytes;
    const uint32_t bytes = 2 * static_cast<uint32_t>(samples);
    // Taps are found by subtracting from the write position, so they can fall below the start.
    // With a base of 0x1000 and 0x200 line bytes, 0x0F80 becomes 0x1180. One length is added at
    // most.
    if (position < base)
        position += line_bytes;
    ClassicCommands commands{rdram, cmd};
    auto part = [&](uint32_t dmem_buffer, uint32_t count, uint32_t at) {
        const uint32_t ram = physical(rdram, ctx, at);
        // A load takes its DMEM address from the input slot and a save from the output slot, so
        // the buffer changes places with the direction.
        if (direction == Direction::load) {
            commands.set_buffers(dmem_buffer, 0, count);
            commands.add(op_load_buffer, 0, ram);
        } else {
            commands.set_buffers(0, dmem_buffer, count);
            commands.add(op_save_buffer, 0, ram);
        }
    };
    const bool wraps = position + bytes > end;
    // With the end at 0x1200, 0x80 bytes from 0x11C0 become 0x40 bytes there and 0x40 more from
    // the base, placed 0x40 further into the buffer. A run ending exactly at the end stays whole.
    if (wraps) {
        const uint32_t first = (end - position) & ~1u;
        part(buffer, first, position);
        part(buffer + first, (position + bytes - end) / 2 * 2, base);
    } else {
        part(buffer, bytes, position);
    }
    // Puts the full byte count back for commands that follow, since a split leaves only the second
    // part's count. A save in one piece already carries the full count.
    if (direction == Direction::load || wraps)
        commands.set_buffers(0, 0, bytes);
    return commands.end;
}

} // namespace

uint32_t boot::audio::classic::load_line(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t position,
                                         uint32_t buffer, int32_t samples, uint32_t cmd) {
    return transfer(rdram, ctx, unit, position, buffer, samples, Direction::load, cmd);
}

uint32_t boot::audio::classic::save_line(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t position,
                                         uint32_t buffer, int32_t samples, uint32_t cmd) {
    return transfer(rdram, ctx, unit, position, buffer, samples, Direction::save, cmd);
}

// Without a chorus the tap lies a fixed number of samples behind the position. With one, a varying
// number of samples is read and resampled to exactly the number asked for, which makes the delay
// swing.
uint32_t boot::audio::classic::load_output(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t d,
                                           uint32_t buffer, int32_t samples, uint32_t cmd) {
    const uint32_t position = word(rdram, unit + fx_unit::position);
    const uint32_t output = word(rdram, d + fx_delay::output);
    const uint32_t chorus = word(rdram, d + fx_delay::chorus);
    if (chorus == 0)
        return load_line(rdram, ctx, unit, position - 2 * output, buffer, samples, cmd);
    // The modulation is divided by this span, so a chorus section needs its two taps apart.
    const auto span = static_cast<float>(static_cast<int32_t>(output - word(rdram, d + fx_delay::input)));
    const float offset = step_modulation(rdram, d, samples);
    // Rounds the shift toward zero to a multiple of 1/32768, the step of the resampler's
    // fixed-point ratio.
    const float shift = static_cast<float>(truncate_to_word(offset / span * 32768.0f)) / 32768.0f;
    const auto ratio = static_cast<float>(read_double(rdram, classic_chorus_base_ratio) - static_cast<double>(shift));
    // The part of a sample left from the last pull is added before truncating, so rounding does
    // not build up. At a ratio of 1.01, 160 samples need 161.6: 161 are read and 0.6 is kept, and
    // the next pull needs 162.2 and reads 162.
    const float needed = ratio * static_cast<float>(samples) + read_float(rdram, chorus + resample_filter::fraction);
    const int32_t count = truncate_to_word(needed);
    write_float(rdram, chorus + resample_filter::fraction, needed - static_cast<float>(count));
    const auto drift = static_cast<int32_t>(word(rdram, d + fx_delay::drift));
    // Drift is the number of samples read beyond those produced. As the position moves on by the
    // samples produced, adding the drift makes this tap start where the last one stopped.
    const uint32_t tap = position + 2 * static_cast<uint32_t>(drift - static_cast<int32_t>(output));
    // RSP transfers start on 8-byte boundaries, so the load begins up to three samples early and
    // the resampler skips them. A tap ending in 6 gives an align of 3: six bytes earlier, three
    // samples more.
    const uint32_t align = (tap & 7) >> 1;
    ClassicCommands commands{
        rdram, load_line(rdram, ctx, unit, tap - 2 * align, dmem::chorus, count + static_cast<int32_t>(align), cmd)};
    commands.set_buffers(dmem::chorus + 2 * align, buffer, 2 * static_cast<uint32_t>(samples));
    // The ratio goes out with 32768 standing for 1.0. The first flag makes the resampler start
    // afresh; it is cleared below so that later pulls continue from the saved state.
    commands.flags_word(op_resample, word(rdram, chorus + resample_filter::first),
                        static_cast<uint32_t>(truncate_to_word(ratio * 32768.0f)),
                        physical(rdram, ctx, word(rdram, chorus + resample_filter::state)));
    word(rdram, chorus + resample_filter::first) = 0;
    word(rdram, d + fx_delay::drift) = static_cast<uint32_t>(drift + count - samples);
    return commands.end;
}

// Filters the buffer in place, with input and output at the same address. The history between
// pulls lives in the filter's state, so each section needs a filter record of its own.
uint32_t boot::audio::classic::filter_line(uint8_t* rdram, dideve_context* ctx, uint32_t low_pass_filter,
                                           uint32_t buffer, int32_t samples, uint32_t cmd) {
    ClassicCommands commands{rdram, cmd};
    commands.set_buffers(buffer, buffer, 2 * static_cast<uint32_t>(samples));
    // The pole filter reads its coefficients from the codebook memory that ADPCM decoding also
    // uses, so they are loaded before each run.
    commands.add(op_load_codebook, 32, physical(rdram, ctx, low_pass_filter + low_pass::coefficients));
    commands.flags_word(op_pole_filter, word(rdram, low_pass_filter + low_pass::first),
                        half(rdram, low_pass_filter + low_pass::gain),
                        physical(rdram, ctx, word(rdram, low_pass_filter + low_pass::state)));
    word(rdram, low_pass_filter + low_pass::first) = 0;
    return commands.end;
}

// a0 effect unit, a1 address of the DMEM position, a2 samples, a3 sample
// offset, sp+16 command pointer.
extern "C" void alFxPull(uint8_t* rdram, dideve_context* ctx) {
    // Hands the shared effect routine this unit's line access and its DMEM buffers; the four
    // functions are called back from there for each section's work.
    static constexpr DelayLineAccess access{load_line,      save_line,       load_output, filter_line,
                                            dmem::aux_left, dmem::aux_right, dmem::input, dmem::decoded};
    // The unit and sample count are read before the source is pulled, because that call overwrites
    // the registers. The source's commands come first in the list, so its signal is in DMEM when
    // the effect commands run.
    const uint32_t unit = low(ctx->r4);
    const auto n = static_cast<int32_t>(low(ctx->r6));
    ClassicCommands commands{rdram, pull_filter(rdram, ctx, word(rdram, unit + filter::source), low(ctx->r5), n,
                                                low(ctx->r7), incoming_argument(rdram, ctx, fifth_argument))};
    commands.set_buffers(0, 0, 2 * static_cast<uint32_t>(n));
    set_result(ctx, run_effect_unit(rdram, ctx, unit, n, access, commands.end));
}

// a0 effect unit, a1 line position, a2 DMEM buffer, a3 samples, sp+16
// command pointer.
extern "C" void _loadBuffer(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cmd = incoming_argument(rdram, ctx, fifth_argument);
    set_result(
        ctx, load_line(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6), static_cast<int32_t>(low(ctx->r7)), cmd));
}

// Takes the same arguments as _loadBuffer, and v0 likewise receives the command pointer after the
// transfer.
extern "C" void _saveBuffer(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cmd = incoming_argument(rdram, ctx, fifth_argument);
    set_result(
        ctx, save_line(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6), static_cast<int32_t>(low(ctx->r7)), cmd));
}

// a0 effect unit, a1 delay section, a2 DMEM buffer, a3 samples, sp+16
// command pointer.
extern "C" void _loadOutputBuffer(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cmd = incoming_argument(rdram, ctx, fifth_argument);
    set_result(ctx, load_output(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6),
                                static_cast<int32_t>(low(ctx->r7)), cmd));
}

// a0 low-pass filter, a1 DMEM buffer, a2 samples, a3 command pointer.
extern "C" void _filterBuffer(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx,
               filter_line(rdram, ctx, low(ctx->r4), low(ctx->r5), static_cast<int32_t>(low(ctx->r6)), low(ctx->r7)));
}
