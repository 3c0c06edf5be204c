// The records that pass between the audio heap, both synthesizers and the
// music player, by their byte offsets in console RAM.
#pragma once

#include <cstdint>

#include <boot/audio_names.hpp>

namespace boot::audio {

namespace heap_record {
inline constexpr uint32_t base = 0x00;
inline constexpr uint32_t current = 0x04;
inline constexpr uint32_t length = 0x08;
inline constexpr uint32_t count = 0x0C;
} // namespace heap_record

namespace link {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t previous = 0x04;
} // namespace link

namespace player {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t client_data = 0x04;
inline constexpr uint32_t handler = 0x08;
inline constexpr uint32_t due = 0x10; // sample time of its next call
} // namespace player

namespace event {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t time = 0x04;
inline constexpr uint32_t type = 0x08;  // s16
inline constexpr uint32_t unity = 0x0A; // s16
inline constexpr uint32_t data = 0x0C;
inline constexpr uint32_t more_data = 0x10;
// A start with all parameters.
inline constexpr uint32_t pitch = 0x0C;
inline constexpr uint32_t volume = 0x10;     // s16
inline constexpr uint32_t pan = 0x12;        // u8
inline constexpr uint32_t effect_mix = 0x13; // u8
inline constexpr uint32_t ramp = 0x14;
inline constexpr uint32_t wavetable = 0x18;
inline constexpr uint32_t size = 28;
} // namespace event

// Parameter codes, also the types of the timed events.
enum Parameter : int32_t {
    free_voice = 0,
    set_source = 1,
    add_source = 2,
    queue_event = 3,
    reset = 4,
    set_wavetable = 5,
    set_output = 6,
    set_pitch = 7,
    unity_pitch = 8,
    start = 9,
    set_volume = 11,
    set_pan = 12,
    start_voice_full = 13,
    start_voice = 14,
    stop_voice = 15,
    set_effect_mix = 16,
};

namespace synth_config {
inline constexpr uint32_t virtual_voices = 0x00;
inline constexpr uint32_t physical_voices = 0x04;
inline constexpr uint32_t events = 0x08;
inline constexpr uint32_t dma_new = 0x10;
inline constexpr uint32_t heap = 0x14;
inline constexpr uint32_t output_rate = 0x18;
inline constexpr uint32_t effect_type = 0x1C; // u8
inline constexpr uint32_t effect_table = 0x20;
inline constexpr uint32_t size = 36;
} // namespace synth_config

inline constexpr uint8_t effect_custom = 6;

namespace wavetable {
inline constexpr uint32_t data = 0x00;
inline constexpr uint32_t length = 0x04;
inline constexpr uint32_t type = 0x08; // u8
inline constexpr uint32_t loop = 0x0C;
inline constexpr uint32_t book = 0x10;
inline constexpr uint8_t type_adpcm = 0;
inline constexpr uint8_t type_raw = 1;
} // namespace wavetable

namespace wave_loop {
inline constexpr uint32_t start = 0x00;
inline constexpr uint32_t end = 0x04;
inline constexpr uint32_t count = 0x08;
inline constexpr uint32_t state = 0x0C; // ADPCM only: 32 bytes
inline constexpr uint32_t endless = 0xFFFFFFFF;
} // namespace wave_loop

namespace codebook {
inline constexpr uint32_t order = 0x00;
inline constexpr uint32_t predictors = 0x04;
inline constexpr uint32_t entries = 0x08;
} // namespace codebook

// ADPCM frames: nine bytes for sixteen samples.
inline constexpr int32_t adpcm_frame_bytes = 9;
inline constexpr int32_t adpcm_frame_samples = 16;
inline constexpr uint32_t decoder_state_size = 32;

// The effect unit and its delay sections, shared by both synthesizers.
namespace fx_unit {
inline constexpr uint32_t start = 0x14;
inline constexpr uint32_t position = 0x18; // where this frame's input is written
inline constexpr uint32_t length = 0x1C;   // samples
inline constexpr uint32_t delays = 0x20;
inline constexpr uint32_t sections = 0x24; // u8
inline constexpr uint32_t parameter_routine = 0x28;
inline constexpr uint32_t size = 44;
} // namespace fx_unit

namespace fx_delay {
inline constexpr uint32_t input = 0x00;
inline constexpr uint32_t output = 0x04;
inline constexpr uint32_t feed_forward = 0x08; // s16
inline constexpr uint32_t feedback = 0x0A;     // s16
inline constexpr uint32_t gain = 0x0C;         // s16
inline constexpr uint32_t rate = 0x10;         // float
inline constexpr uint32_t phase = 0x14;        // float
inline constexpr uint32_t drift = 0x18;        // s32
inline constexpr uint32_t depth = 0x1C;        // float
inline constexpr uint32_t low_pass = 0x20;
inline constexpr uint32_t chorus = 0x24;
inline constexpr uint32_t size = 40;
} // namespace fx_delay

namespace low_pass {
inline constexpr uint32_t cutoff = 0x00; // s16
inline constexpr uint32_t gain = 0x02;   // s16
inline constexpr uint32_t coefficients = 0x08;
inline constexpr uint32_t state = 0x28;
inline constexpr uint32_t first = 0x2C;
inline constexpr uint32_t size = 48;
inline constexpr uint32_t state_size = 8;
} // namespace low_pass

// The resampler filter record; a chorus uses only its state, fraction and
// first-use flag.
namespace resample_filter {
inline constexpr uint32_t state = 0x14;
inline constexpr uint32_t ratio = 0x18; // float
inline constexpr uint32_t unity = 0x1C;
inline constexpr uint32_t fraction = 0x20; // float
inline constexpr uint32_t first = 0x24;
inline constexpr uint32_t event_word = 0x28;
inline constexpr uint32_t event_word_2 = 0x2C;
inline constexpr uint32_t motion = 0x30;
inline constexpr uint32_t size = 52;
} // namespace resample_filter

// A delay section's preset: words after the section count and line length.
namespace preset {
inline constexpr uint32_t section_count = 0;
inline constexpr uint32_t line_length = 1;
inline constexpr uint32_t first_section = 2;
inline constexpr uint32_t words_per_section = 8;
enum Field : uint32_t { input, output, feedback, feed_forward, gain, chorus_rate, chorus_depth, cutoff };
} // namespace preset

} // namespace boot::audio
