// Delay sections from a parameter table, as both effect-unit builders and
// the parameter setter lay them out.
#include "effect_sections.hpp"

#include "../effects.hpp"

using namespace boot;
using namespace boot::audio;

// Must run before configure_section: configure_effect_unit reads the section count back from the
// unit's byte to bound its loop over the sections.
void boot::audio::lay_out_unit(uint8_t* rdram, uint32_t unit, uint32_t table, uint32_t delays, uint32_t line) {
    byte(rdram, unit + fx_unit::sections) = static_cast<uint8_t>(word(rdram, table + 4 * preset::section_count));
    const uint32_t length = word(rdram, table + 4 * preset::line_length);
    // Kept in samples; the line transfers double it to get bytes and so find where the line wraps.
    word(rdram, unit + fx_unit::length) = length;
    word(rdram, unit + fx_unit::delays) = delays;
    word(rdram, unit + fx_unit::start) = line;
    // With the write position at the start, the first taps behind it fall below the line, and
    // transfer brings them back in by adding the line's length in bytes.
    word(rdram, unit + fx_unit::position) = line;
    // The console clears with a 16-bit counter, so lines stay below 65536
    // samples.
    for (uint32_t i = 0; i < std::min<uint32_t>(length, 0x10000); ++i)
        half(rdram, line + 2 * i) = 0;
}

// Takes the rate in thousandths per second: 1000 at an output rate of 32000 gives 2 * 1.0 / 32000
// = 0.0000625 per sample. The first product is rounded to float before the double division, so
// merging the steps can change the low bits.
float boot::audio::chorus_rate(uint32_t rate, uint32_t output_rate) {
    const float per_second = static_cast<float>(static_cast<int32_t>(rate)) * 0.001f;
    return static_cast<float>(2.0 * static_cast<double>(per_second) /
                              static_cast<double>(static_cast<int32_t>(output_rate)));
}

// The span between the taps is read as unsigned: the console converts it
// signed and adds the game's bias when it is negative.
float boot::audio::chorus_depth(uint8_t* rdram, uint32_t input, uint32_t output, uint32_t depth, double scale) {
    // Input 100 and output 500 give a span of 400; an input beyond the output gives a negative
    // span and takes the bias below.
    const auto span = static_cast<int32_t>(output - input);
    double unsigned_span = static_cast<double>(span);
    if (span < 0)
        unsigned_span += read_double(rdram, effect_unsigned_bias);
    return static_cast<float>(unsigned_span * scale * static_cast<double>(static_cast<int32_t>(depth)));
}

// The caller may pass the same records for several sections, as configure_effect_unit does; the
// last section with a cutoff then decides what the shared filter holds.
void boot::audio::configure_section(uint8_t* rdram, uint32_t delay, uint32_t table, uint32_t section,
                                    uint32_t output_rate, const SectionRecords& records, double depth_scale) {
    const uint32_t input = preset_word(rdram, table, section, preset::input);
    const uint32_t output = preset_word(rdram, table, section, preset::output);
    word(rdram, delay + fx_delay::input) = input;
    word(rdram, delay + fx_delay::output) = output;
    write_s16(rdram, delay + fx_delay::feedback,
              static_cast<int32_t>(preset_word(rdram, table, section, preset::feedback)));
    write_s16(rdram, delay + fx_delay::feed_forward,
              static_cast<int32_t>(preset_word(rdram, table, section, preset::feed_forward)));
    write_s16(rdram, delay + fx_delay::gain, static_cast<int32_t>(preset_word(rdram, table, section, preset::gain)));

    const uint32_t rate = preset_word(rdram, table, section, preset::chorus_rate);
    if (rate == 0) {
        // load_output_tap tests this word: zero makes it read the tap straight from the line,
        // without touching rate, depth, phase or drift, so those may keep old values.
        word(rdram, delay + fx_delay::chorus) = 0;
    } else {
        write_float(rdram, delay + fx_delay::rate, chorus_rate(rate, output_rate));
        write_float(
            rdram, delay + fx_delay::depth,
            chorus_depth(rdram, input, output, preset_word(rdram, table, section, preset::chorus_depth), depth_scale));
        write_float(rdram, delay + fx_delay::phase, 1.0f);
        // Drift gathers the samples read beyond or short of 184 per sub-frame; from zero, the
        // first tap lies exactly `output` samples behind the write position.
        word(rdram, delay + fx_delay::drift) = 0;
        word(rdram, delay + fx_delay::chorus) = records.chorus;
        word(rdram, records.chorus + resample_filter::state) = records.chorus_state;
        write_float(rdram, records.chorus + resample_filter::fraction, 0.0f);
        // Goes into the next resample command, after which load_output_tap clears it, so only the
        // first command after a configuration carries it.
        word(rdram, records.chorus + resample_filter::first) = 1;
    }

    const uint32_t cutoff = preset_word(rdram, table, section, preset::cutoff);
    if (cutoff == 0) {
        word(rdram, delay + fx_delay::low_pass) = 0;
        // Leaves the filter record untouched; anything added after this point is skipped for
        // sections without a cutoff.
        return;
    }
    word(rdram, delay + fx_delay::low_pass) = records.low_pass;
    word(rdram, records.low_pass + low_pass::state) = records.low_pass_state;
    write_s16(rdram, records.low_pass + low_pass::cutoff, static_cast<int32_t>(cutoff));
    // The call gets just the record and a scale, so the cutoff has to be stored first.
    init_low_pass(rdram, records.low_pass, low_pass_scale);
}
