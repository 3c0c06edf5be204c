/*
 * Writes the constants the audio library and its microcode read into console RAM, computing the
 * gain table and the resampling filter from formulas. The compact and the classic synthesizer have
 * separate addresses for many of the same constants and get matching values, as reciprocals where
 * the classic one divides. plant_audio_data writes everything and must run before the sound code
 * reads it. Tests use gain_at and the shared constants to compute what they expect.
 */
#include "audio_data.hpp"

#include <boot/audio_names.hpp>

#include <velmor_test/audio_task.hpp>

#include <bit>
#include <cmath>
#include <numbers>
#include <iterator>

namespace game_audio_test {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

namespace {

// The start table: one plain delay section, and the preset list holding it.
constexpr uint32_t start_table[] = {1, 4000, 0, 2000, 0x4000, 0, 0x7FFF, 0, 0, 0};

void write_half(uint8_t* rdram, uint32_t address, uint16_t value) { half(rdram, address) = value; }

// The microcode's data segment: its dispatch table, constant vectors and
// resampling filter, as the native microcode's tests lay them out, with
// the resampler's constants a game's data segment must hold for its
// voices to sound: steps that advance each output by twice the pitch (a
// ratio in 32768ths, the position in 65536ths of a sample), lane masks
// that gather the outputs in place, and an interpolating filter.
void plant_microcode_data(uint8_t* rdram) {
    // The segment is laid out without gaps: 32 bytes of dispatch table, nine vectors of 16 bytes
    // from 0x20, then from 0xB0 the filter's 64 entries of 8 bytes.
    const uint32_t base = boot::audio_microcode_data;
    for (uint32_t k = 0; k < 16; ++k)
        write_half(rdram, base + 2 * k, audio_test::dispatch_table[k]);
    const audio_test::Constants constants;
    // The position sets the address, 0x20 + 16 * v: resample_steps is second and lands at 0x30,
    // ca0 is last at 0xA0. Reordering the list moves the constants.
    const int16_t* vectors[] = {constants.c20,      resample_steps,     constants.c40,
                                constants.c50,      constants.masks[0], constants.masks[1],
                                constants.masks[2], constants.masks[3], constants.ca0};
    for (uint32_t v = 0; v < std::size(vectors); ++v) {
        for (uint32_t i = 0; i < 8; ++i)
            write_half(rdram, base + 0x20 + 16 * v + 2 * i, static_cast<uint16_t>(vectors[v][i]));
    }
    // Replaces the upper four lanes of the vector at 0x20, so it has to follow the loop above.
    for (uint32_t i = 0; i < 4; ++i)
        write_half(rdram, base + 0x28 + 2 * i, static_cast<uint16_t>(constants.c28[i]));
    for (uint32_t entry = 0; entry < resample_filter_entries; ++entry) {
        for (uint32_t k = 0; k < 4; ++k)
            write_half(rdram, base + 0xB0 + 8 * entry + 2 * k, static_cast<uint16_t>(resample_tap(entry, k)));
    }
}

} // namespace

int16_t resample_tap(uint32_t entry, uint32_t k) {
    // The weights sum to one at any x. Entry 0 gives 0, 32767, 0, 0, the second sample alone;
    // entry 32, halfway, gives -2048, 18431, 18431, -2048.
    const double x = entry / static_cast<double>(resample_filter_entries);
    const double weights[4] = {(-x * x * x + 2 * x * x - x) / 2, (3 * x * x * x - 5 * x * x + 2) / 2,
                               (-3 * x * x * x + 4 * x * x + x) / 2, (x * x * x - x * x) / 2};
    return static_cast<int16_t>(std::lround(32767.0 * weights[k]));
}

// Indices run from 0 to 127. Since i and 127 - i are the cosine and sine of one angle, a left and
// right gain taken from such a pair, like 64 and 63, keep the combined power constant.
int16_t gain_at(int32_t index) {
    return static_cast<int16_t>(std::lround(32767.0 * std::cos(index / 127.0 * std::numbers::pi / 2)));
}

void write_double(uint8_t* rdram, uint32_t address, double value) {
    // Stores the double's bit pattern unchanged; nothing is converted to an integer value.
    dideve::memory::write_double_word(rdram, address, std::bit_cast<uint64_t>(value));
}

// The count is in words, not sections: a table with one section has ten.
void plant_effect_table(uint8_t* rdram, uint32_t address, const uint32_t* words, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        word(rdram, address + 4 * i) = words[i];
}

void plant_audio_data(uint8_t* rdram) {
    // Both synthesizers' pan tables get the same 128 entries.
    for (int32_t i = 0; i < 128; ++i) {
        write_half(rdram, boot::pan_gain_table + 2 * static_cast<uint32_t>(i), static_cast<uint16_t>(gain_at(i)));
        write_half(rdram, boot::classic_pan_gain_table + 2 * static_cast<uint32_t>(i),
                   static_cast<uint16_t>(gain_at(i)));
    }
    write_double(rdram, boot::ramp_smallest_volume, ramp_smallest);
    write_double(rdram, boot::ramp_samples_per_step, ramp_step_samples);
    write_double(rdram, boot::ramp_fraction_scale, ramp_fraction_scale);
    write_double(rdram, boot::ramp_unsigned_bound, ramp_unsigned_bound);
    write_double(rdram, boot::pitch_limit, pitch_limit_value);
    write_double(rdram, boot::classic_pitch_limit, pitch_limit_value);
    for (const uint32_t scale : {boot::time_scale, boot::time_scale_rounded})
        write_double(rdram, scale, time_scale_value);
    for (const uint32_t offset :
         {boot::time_offset, boot::time_offset_rounded, boot::classic_time_offset, boot::classic_time_offset_rounded})
        write_double(rdram, offset, time_offset_value);
    // The classic synthesizer divides by its scale.
    for (const uint32_t scale : {boot::classic_time_scale, boot::classic_time_scale_rounded})
        write_double(rdram, scale, 1.0 / time_scale_value);
    // This is 2 to the 32nd, the amount by which a word with its top bit set comes out too low
    // when converted as signed: 0x80000000 gives -2147483648, and adding the bias gives
    // 2147483648.
    for (const uint32_t bias :
         {boot::effect_unsigned_bias, boot::classic_unsigned_bias, boot::classic_parameter_unsigned_bias})
        write_double(rdram, bias, 4294967296.0);
    write_double(rdram, boot::effect_depth_scale, depth_scale_value);
    write_double(rdram, boot::effect_parameter_depth_scale, depth_scale_value);
    // Dividing by 1 / 0.001 = 1000 matches the other synthesizer's multiplication by 0.001.
    write_double(rdram, boot::classic_depth_divisor, 1.0 / depth_scale_value);
    write_double(rdram, boot::classic_parameter_depth_divisor, 1.0 / depth_scale_value);
    write_double(rdram, boot::chorus_base_ratio, chorus_base);
    write_double(rdram, boot::classic_chorus_base_ratio, chorus_base);
    // A phase above 1 drops by 2, and the centre is taken from its absolute value, which makes a
    // triangle between -0.5 and 0.5. A phase of 1.1 wraps to -0.9 and gives 0.4.
    write_double(rdram, boot::modulation_wrap_bound, modulation_bound);
    write_double(rdram, boot::modulation_wrap, modulation_wrap_value);
    write_double(rdram, boot::modulation_centre, modulation_centre_value);
    // 16384 stands for 1.0 in the filter's coefficients: c = 4096 is 0.25, and its square is
    // stored as 1024.
    write_double(rdram, boot::low_pass_scale, low_pass_scale_value);
    write_double(rdram, boot::classic_low_pass_scale, low_pass_scale_value);

    plant_effect_table(rdram, boot::effect_start_table, start_table, std::size(start_table));
    // The list holds the table's address, not its words, so a test can plant another table there
    // before building the synthesizer and leave the list alone.
    word(rdram, boot::effect_preset_list) = boot::effect_start_table;
    word(rdram, boot::effect_preset_list + 4) = 0;

    word(rdram, sched_table_address) = 0x8000AF3C;
    word(rdram, sched_table_address + 4) = 0x8000AFA0;
    word(rdram, sched_table_address + 8) = 0x8000B000;
    // The library's word holds a pointer to the three routine addresses, not the first of them.
    word(rdram, boot::audio_sched_table) = sched_table_address;

    plant_microcode_data(rdram);
}

} // namespace game_audio_test
