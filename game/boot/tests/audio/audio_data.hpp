// The game data the audio library reads from the ROM image, planted in
// crafted console RAM: the pan-gain tables, the doubles of the ramps, time
// conversions and effects, an effect table and preset list, the scheduler
// routine table and the audio microcode's data segment.
#pragma once

#include <cstdint>

namespace game_audio_test {

// Values planted for the game's constants; tests compute their expectations
// from these.
inline constexpr double ramp_smallest = 1.0;
inline constexpr double ramp_step_samples = 8.0;
inline constexpr double ramp_fraction_scale = 65536.0;
inline constexpr double ramp_unsigned_bound = 2147483648.0;
inline constexpr double pitch_limit_value = 1.99996;
inline constexpr double time_scale_value = 1e-6;
inline constexpr double time_offset_value = 0.5;
inline constexpr double depth_scale_value = 0.001;
inline constexpr double chorus_base = 1.0;
inline constexpr double modulation_bound = 1.0;
inline constexpr double modulation_wrap_value = 2.0;
inline constexpr double modulation_centre_value = 0.5;
inline constexpr double low_pass_scale_value = 16384.0;

// The routine table the audio thread reads through 0x8002B39C.
inline constexpr uint32_t sched_table_address = 0x8002B390;

// The resampler's constants in the microcode's data segment. Output i of
// a block of eight lies resample_steps[i] pitch steps after the last output
// of the block before, so each output advances the input position (in
// 65536ths of a sample) by twice the pitch, the ratio in 32768ths.
inline constexpr int16_t resample_steps[8] = {2, 4, 6, 8, 10, 12, 14, 16};
// The resampling filter: 64 entries chosen by the top six bits of the
// position's fraction x, each the four taps (in 32768ths) of a cubic
// spline over the four samples it reads, which lands x of the way from
// the second to the third.
inline constexpr uint32_t resample_filter_entries = 64;
int16_t resample_tap(uint32_t entry, uint32_t k);

// Gain of the pan-gain tables at index i: a quarter cosine from 0x7FFF to 0.
int16_t gain_at(int32_t index);

void plant_audio_data(uint8_t* rdram);
// An effect table: section count, line length and eight words per section.
void plant_effect_table(uint8_t* rdram, uint32_t address, const uint32_t* words, uint32_t count);

void write_double(uint8_t* rdram, uint32_t address, double value);

} // namespace game_audio_test
