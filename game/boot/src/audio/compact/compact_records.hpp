// The compact synthesizer's records by their byte offsets in console RAM:
// the synthesizer, its mixing stage and voice bus, the physical voices and
// the music player's client voices.
#pragma once

#include <cstdint>

#include <boot/audio_names.hpp>

namespace boot::audio {

namespace driver {
inline constexpr uint32_t players = 0x00;
inline constexpr uint32_t free_voices = 0x04;      // list head
inline constexpr uint32_t allocated_voices = 0x0C; // list head
inline constexpr uint32_t released_voices = 0x14;  // list head
inline constexpr uint32_t event_time = 0x1C;       // when events posted now take effect
inline constexpr uint32_t sample_time = 0x20;      // samples produced since creation
inline constexpr uint32_t dma_new = 0x24;
inline constexpr uint32_t heap = 0x28;
inline constexpr uint32_t free_events = 0x2C;
inline constexpr uint32_t mix_stage = 0x30;
inline constexpr uint32_t voice_bus = 0x34;
inline constexpr uint32_t voice_count = 0x38;
inline constexpr uint32_t output_rate = 0x40;
inline constexpr uint32_t sub_frame_samples = 0x44;
inline constexpr uint32_t output = 0x48; // physical address of this sub-frame's output
inline constexpr uint32_t created = 0x4C;
} // namespace driver

namespace mix_stage {
inline constexpr uint32_t routine = 0x04;
inline constexpr uint32_t size = 20;
} // namespace mix_stage

namespace voice_bus {
inline constexpr uint32_t count = 0x14;
inline constexpr uint32_t capacity = 0x18;
inline constexpr uint32_t sources = 0x1C;
inline constexpr uint32_t effect = 0x20;
inline constexpr uint32_t effect_slots = 0x24; // one unit per effect bus
inline constexpr uint32_t size = 68;
} // namespace voice_bus

namespace pvoice {
inline constexpr uint32_t owner = 0x08;
inline constexpr uint32_t decoder_state = 0x0C;
inline constexpr uint32_t loop_state = 0x10;
inline constexpr uint32_t loop_start = 0x14;
inline constexpr uint32_t loop_end = 0x18;
inline constexpr uint32_t loop_count = 0x1C;
inline constexpr uint32_t wavetable = 0x20;
inline constexpr uint32_t book_size = 0x24;
inline constexpr uint32_t dma_routine = 0x28;
inline constexpr uint32_t dma_state = 0x2C;
inline constexpr uint32_t position = 0x30;
inline constexpr uint32_t frame_used = 0x34; // samples of the current ADPCM frame used
inline constexpr uint32_t decoder_first = 0x38;
inline constexpr uint32_t next_frame = 0x3C; // source address of the next ADPCM frame
inline constexpr uint32_t resampler_state = 0x40;
inline constexpr uint32_t pitch = 0x44; // float
inline constexpr uint32_t unity = 0x48;
inline constexpr uint32_t fraction = 0x4C; // float
inline constexpr uint32_t resampler_first = 0x50;
inline constexpr uint32_t envelope_state = 0x54;
inline constexpr uint32_t pan = 0x58;                // s16
inline constexpr uint32_t volume = 0x5A;             // s16, squared
inline constexpr uint32_t left_volume = 0x5C;        // s16
inline constexpr uint32_t right_volume = 0x5E;       // s16
inline constexpr uint32_t dry = 0x60;                // s16
inline constexpr uint32_t wet = 0x62;                // s16
inline constexpr uint32_t left_rate_fraction = 0x64; // u16
inline constexpr uint32_t left_rate = 0x66;          // s16
inline constexpr uint32_t left_target = 0x68;        // s16
inline constexpr uint32_t right_rate_fraction = 0x6A;
inline constexpr uint32_t right_rate = 0x6C;
inline constexpr uint32_t right_target = 0x6E;
inline constexpr uint32_t ramp_played = 0x70;
inline constexpr uint32_t ramp_length = 0x74;
inline constexpr uint32_t envelope_first = 0x78;
inline constexpr uint32_t first_event = 0x7C;
inline constexpr uint32_t last_event = 0x80;
inline constexpr uint32_t motion = 0x84;
inline constexpr uint32_t steal_offset = 0x88;
inline constexpr uint32_t size = 140;
inline constexpr uint32_t envelope_state_size = 80;
} // namespace pvoice

// Samples a stolen voice keeps sounding while it fades.
inline constexpr uint32_t steal_delay = 552;
inline constexpr uint32_t steal_fade = 368;

namespace svoice {
inline constexpr uint32_t physical = 0x08;
inline constexpr uint32_t wavetable = 0x0C;
inline constexpr uint32_t state = 0x14;      // s16
inline constexpr uint32_t priority = 0x16;   // s16
inline constexpr uint32_t effect_bus = 0x18; // s16
inline constexpr uint32_t unity = 0x1A;      // s16
} // namespace svoice

namespace voice_config {
inline constexpr uint32_t priority = 0x00;   // s16
inline constexpr uint32_t effect_bus = 0x02; // s16
inline constexpr uint32_t unity = 0x04;      // u8
inline constexpr uint32_t size = 8;
} // namespace voice_config

} // namespace boot::audio
