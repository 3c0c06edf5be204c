// The classic synthesizer's records by their byte offsets in console RAM:
// the filter header every filter starts with, the voice filters, the buses,
// the save filter, the synthesizer and its physical voices.
#pragma once

#include <cstdint>

#include <boot/audio_names.hpp>

namespace boot::audio::classic {

namespace filter {
// The filter this one pulls from, or 0 when there is none.
inline constexpr uint32_t source = 0x00;
// This and the parameter handler are console routine addresses, not host pointers.
inline constexpr uint32_t pull = 0x04;
inline constexpr uint32_t parameter = 0x08;
inline constexpr uint32_t spare_1 = 0x0C; // s16
inline constexpr uint32_t spare_2 = 0x0E; // s16
inline constexpr uint32_t type = 0x10;
} // namespace filter

enum FilterType : uint32_t {
    loader = 0,
    resampler = 1,
    saver = 3,
    envelope_mixer = 4,
    effect = 5,
    aux_bus = 6,
    main_bus = 7
};

namespace load_filter {
inline constexpr uint32_t state = 0x14;
inline constexpr uint32_t loop_state = 0x18;
inline constexpr uint32_t loop_start = 0x1C;
inline constexpr uint32_t loop_end = 0x20;
inline constexpr uint32_t loop_count = 0x24;
inline constexpr uint32_t wavetable = 0x28;
inline constexpr uint32_t book_size = 0x2C;
inline constexpr uint32_t dma_routine = 0x30;
inline constexpr uint32_t dma_state = 0x34;
inline constexpr uint32_t sample = 0x38;
inline constexpr uint32_t left_over = 0x3C;
inline constexpr uint32_t first = 0x40;
inline constexpr uint32_t read_position = 0x44;
// The loader's size fixes the layout of a physical voice: 0x10 + 72 is 0x58, where the resampler
// starts.
inline constexpr uint32_t size = 72;
} // namespace load_filter

namespace envmix_filter {
// Address of a block of state_size bytes from the audio heap, passed to the mixer command as a
// physical address.
inline constexpr uint32_t state = 0x14;
// 0 to 127; the left gain is looked up at pan and the right at 127 - pan.
inline constexpr uint32_t pan = 0x18;          // s16
inline constexpr uint32_t volume = 0x1A;       // s16
inline constexpr uint32_t left_volume = 0x1C;  // s16
inline constexpr uint32_t right_volume = 0x1E; // s16
inline constexpr uint32_t dry = 0x20;          // s16
inline constexpr uint32_t wet = 0x22;          // s16
// Each fraction must stay two bytes before its whole part, as settle_volumes finds the rate at
// fraction + 2. Together they form a 16.16 factor applied once per eight samples.
inline constexpr uint32_t left_rate_fraction = 0x24;
inline constexpr uint32_t left_rate = 0x26;
inline constexpr uint32_t left_target = 0x28;
inline constexpr uint32_t right_rate_fraction = 0x2A;
inline constexpr uint32_t right_rate = 0x2C;
inline constexpr uint32_t right_target = 0x2E;
// Samples mixed since the ramp began; once it reaches segment_length the ramp is over.
inline constexpr uint32_t segment_position = 0x30;
inline constexpr uint32_t segment_length = 0x34;
// Nonzero makes the next span work out the ramps and send the volume settings again.
inline constexpr uint32_t first = 0x38;
// Queue of timed events linked through their next words; head and tail are both 0 when it is
// empty.
inline constexpr uint32_t control_head = 0x3C;
inline constexpr uint32_t control_tail = 0x40;
inline constexpr uint32_t spare = 0x44;
// 1 while the voice plays; with another value the mixer neither pulls its source nor mixes.
inline constexpr uint32_t motion = 0x48;
inline constexpr uint32_t size = 76;
inline constexpr uint32_t state_size = 80;
} // namespace envmix_filter

namespace bus {
inline constexpr uint32_t count = 0x14;
inline constexpr uint32_t most = 0x18;
inline constexpr uint32_t sources = 0x1C;
inline constexpr uint32_t effect = 0x20; // aux buses only: the FxUnit
// The effect unit begins at 0x20, just where the 32 bytes of a main bus end, so only an aux bus
// has room for it.
inline constexpr uint32_t aux_size = 76;
inline constexpr uint32_t main_size = 32;
} // namespace bus

namespace save_filter {
inline constexpr uint32_t output = 0x14;
inline constexpr uint32_t first = 0x18;
inline constexpr uint32_t size = 28;
} // namespace save_filter

namespace synth {
inline constexpr uint32_t players = 0x00;
inline constexpr uint32_t free_voices = 0x04;
inline constexpr uint32_t unused_voices = 0x0C;
inline constexpr uint32_t released_voices = 0x14;
// Time of the player call in progress, rounded down to 16 samples, as alAudioFrame sets it.
inline constexpr uint32_t parameter_time = 0x1C;
inline constexpr uint32_t sample_time = 0x20;
inline constexpr uint32_t dma_new = 0x24;
inline constexpr uint32_t heap = 0x28;
inline constexpr uint32_t free_events = 0x2C;
inline constexpr uint32_t main_bus = 0x30;
inline constexpr uint32_t aux_buses = 0x34;
inline constexpr uint32_t output_filter = 0x38;
inline constexpr uint32_t voice_count = 0x3C;
inline constexpr uint32_t aux_bus_count = 0x40;
inline constexpr uint32_t output_rate = 0x44;
inline constexpr uint32_t chunk_samples = 0x48;
} // namespace synth

// A DMEM buffer holds 160 halfwords: main_left at 0x440 and main_right at 0x580 lie 0x140, or 320,
// bytes apart. A larger chunk would run into the next buffer.
inline constexpr int32_t most_chunk_samples = 160;

namespace phys_voice {
inline constexpr uint32_t spare = 0x08;
inline constexpr uint32_t control = 0x0C;
inline constexpr uint32_t loader = 0x10;
inline constexpr uint32_t resampler = 0x58;
// 0x8C plus the mixer's 76 bytes gives 0xD8, the offset word, which ends the record at 220 bytes.
inline constexpr uint32_t mixer = 0x8C;
inline constexpr uint32_t offset = 0xD8;
inline constexpr uint32_t size = 220;
} // namespace phys_voice

} // namespace boot::audio::classic
