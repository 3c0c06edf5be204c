// The classic effect unit: built from the preset its effect type names,
// with a chorus resampler and a low-pass filter of its own for each section
// that needs one, and its parameters set one at a time.
#include "classic.hpp"

#include "../effects.hpp"

#include <algorithm>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

uint32_t preset_table(uint8_t* rdram, uint32_t config) {
    const uint8_t type = byte(rdram, config + synth_config::effect_type);
    if (type >= 1 && type <= 5)
        return classic_effect_tables[type - 1];
    if (type == effect_custom)
        return word(rdram, config + synth_config::effect_table);
    return classic_effect_fallback;
}

float chorus_rate(uint32_t rate, uint32_t output_rate) {
    const float per_second = static_cast<float>(static_cast<int32_t>(rate)) / 1000.0f;
    return static_cast<float>(static_cast<double>(per_second) * 2.0 /
                              static_cast<double>(static_cast<int32_t>(output_rate)));
}

// The span between the taps, read as unsigned by way of the game's bias.
float chorus_depth(uint8_t* rdram, uint32_t input, uint32_t output, uint32_t depth, uint32_t divisor, uint32_t bias) {
    const auto span = static_cast<int32_t>(output - input);
    double unsigned_span = static_cast<double>(span);
    if (span < 0)
        unsigned_span += read_double(rdram, bias);
    const auto scaled = static_cast<double>(static_cast<float>(static_cast<int32_t>(depth)));
    return static_cast<float>(scaled / read_double(rdram, divisor) * unsigned_span);
}

} // namespace

// a0 effect unit, a1 synthesizer configuration, a2 heap.
extern "C" void alFxNew(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t unit = low(ctx->r4);
    const uint32_t config = low(ctx->r5);
    const uint32_t heap = low(ctx->r6);
    init_filter(rdram, unit, 0, fx_parameter, FilterType::effect);
    word(rdram, unit + filter::pull) = fx_pull;
    word(rdram, unit + fx_unit::parameter_routine) = fx_parameter_setter;
    const uint32_t table = preset_table(rdram, config);
    auto p = [&](uint32_t j) { return word(rdram, table + 4 * j); };
    const uint32_t sections = p(preset::section_count) & 0xFF;
    byte(rdram, unit + fx_unit::sections) = static_cast<uint8_t>(sections);
    const uint32_t length = p(preset::line_length);
    word(rdram, unit + fx_unit::length) = length;
    const uint32_t delays = heap_allocate(rdram, heap, sections, fx_delay::size);
    word(rdram, unit + fx_unit::delays) = delays;
    const uint32_t line = heap_allocate(rdram, heap, length, 2);
    word(rdram, unit + fx_unit::start) = line;
    word(rdram, unit + fx_unit::position) = line;
    // A 16-bit counter clears the line: lines stay below 65536 samples.
    for (uint32_t i = 0; i < std::min<uint32_t>(length, 0x10000); ++i)
        half(rdram, line + 2 * i) = 0;

    uint32_t j = preset::first_section;
    for (uint32_t i = 0; i < sections; ++i) {
        const uint32_t d = delays + fx_delay::size * i;
        word(rdram, d + fx_delay::input) = p(j);
        word(rdram, d + fx_delay::output) = p(j + 1);
        write_s16(rdram, d + fx_delay::feedback, static_cast<int32_t>(p(j + 2)));
        write_s16(rdram, d + fx_delay::feed_forward, static_cast<int32_t>(p(j + 3)));
        write_s16(rdram, d + fx_delay::gain, static_cast<int32_t>(p(j + 4)));
        if (p(j + 5) != 0) {
            write_float(rdram, d + fx_delay::rate,
                        chorus_rate(p(j + 5), word(rdram, config + synth_config::output_rate)));
            write_float(rdram, d + fx_delay::depth,
                        chorus_depth(rdram, p(j), p(j + 1), p(j + 6), classic_depth_divisor, classic_unsigned_bias));
            write_float(rdram, d + fx_delay::phase, 1.0f);
            word(rdram, d + fx_delay::drift) = 0;
            const uint32_t chorus = heap_allocate(rdram, heap, 1, resample_filter::size);
            word(rdram, d + fx_delay::chorus) = chorus;
            word(rdram, chorus + resample_filter::state) = heap_allocate(rdram, heap, 1, decoder_state_size);
            write_float(rdram, chorus + resample_filter::fraction, 0.0f);
            word(rdram, chorus + resample_filter::first) = 1;
        } else {
            word(rdram, d + fx_delay::chorus) = 0;
        }
        j += 7;
        if (p(j) != 0) {
            const uint32_t filter = heap_allocate(rdram, heap, 1, low_pass::size);
            word(rdram, d + fx_delay::low_pass) = filter;
            word(rdram, filter + low_pass::state) = heap_allocate(rdram, heap, 1, low_pass::state_size);
            write_s16(rdram, filter + low_pass::cutoff, static_cast<int32_t>(p(j)));
            init_low_pass(rdram, filter, classic_low_pass_scale);
        } else {
            word(rdram, d + fx_delay::low_pass) = 0;
        }
        j += 1;
    }
}

// a0 effect record, a1 code, a2 value: code 1 sets the source; v0 = 0.
extern "C" void alFxParam(uint8_t* rdram, dideve_context* ctx) {
    if (static_cast<int32_t>(low(ctx->r5)) == set_source)
        word(rdram, low(ctx->r4) + filter::source) = low(ctx->r6);
    set_result(ctx, 0);
}

// a0 effect unit, a1 parameter number, a2 address of the value; v0 = 0.
extern "C" void alFxParamHdl(uint8_t* rdram, dideve_context* ctx) {
    const ChorusSetters chorus{
        // Without a registered synthesizer there is no output rate to step
        // by, and the rate stays as it was.
        [](uint8_t* ram, uint32_t delay, uint32_t value) {
            const uint32_t synthesizer = registered_synth(ram);
            if (synthesizer != 0)
                write_float(ram, delay + fx_delay::rate,
                            chorus_rate(value, word(ram, synthesizer + synth::output_rate)));
        },
        [](uint8_t* ram, uint32_t delay, uint32_t value) {
            write_float(ram, delay + fx_delay::depth,
                        chorus_depth(ram, word(ram, delay + fx_delay::input), word(ram, delay + fx_delay::output),
                                     value, classic_parameter_depth_divisor, classic_parameter_unsigned_bias));
        }};
    set_section_parameter(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)), word(rdram, low(ctx->r6)), chorus);
    set_result(ctx, 0);
}
