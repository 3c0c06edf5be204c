// The compact synthesizer's routines as they call one another: records and
// buffers are console addresses, command pointers are where the next
// command goes, and each returns the command pointer after what it wrote.
#pragma once

#include "command_words.hpp"
#include "compact_records.hpp"

#include "../records.hpp"

#include <cstdint>

namespace boot::audio {

inline uint32_t synth_driver(uint8_t* rdram) { return word(rdram, synth_driver_word); }

// The pan-gain table of the game's data, indexed by pan or effect amount.
inline int16_t pan_gain(uint8_t* rdram, int32_t index) {
    return read_s16(rdram, pan_gain_table + 2 * static_cast<uint32_t>(index));
}

// Creation.
void create_synthesizer(uint8_t* rdram, dideve_context* ctx, uint32_t config, bool exact_effect_unit);
uint32_t build_effect_unit(uint8_t* rdram, dideve_context* ctx, int16_t bus, uint32_t config, uint32_t heap,
                           bool exact_size);
void configure_effect_unit(uint8_t* rdram, uint32_t table);

// Parameter events and physical voices.
uint32_t allocate_event(uint8_t* rdram);
void free_event(uint8_t* rdram, uint32_t event_record);
void free_physical_voice(uint8_t* rdram, uint32_t voice);
void collect_released_voices(uint8_t* rdram);
// A physical voice for `priority`, free or stolen; 0 when none.
struct FoundVoice {
    uint32_t voice;
    bool stolen;
};
FoundVoice find_physical_voice(uint8_t* rdram, int16_t priority);
uint32_t samples_from_time(uint8_t* rdram, int32_t microseconds);
uint32_t samples_from_time_rounded(uint8_t* rdram, int32_t microseconds);

// Voice processing. `position` is the DMEM place of a voice's samples.
uint32_t envmixer_pull(uint8_t* rdram, dideve_context* ctx, uint32_t voice, uint32_t time, uint32_t cmd);
void envmixer_param(uint8_t* rdram, uint32_t voice, int32_t type, uint32_t data);
uint32_t pull_sub_frame(uint8_t* rdram, dideve_context* ctx, uint32_t voice, int16_t& position, int32_t samples,
                        uint32_t cmd);
uint32_t resample_pull(uint8_t* rdram, dideve_context* ctx, uint32_t voice, int16_t& position, uint32_t cmd);
uint32_t adpcm_pull(uint8_t* rdram, dideve_context* ctx, uint32_t voice, int16_t& position, int32_t samples,
                    uint32_t cmd);
uint32_t decode_chunk(uint8_t* rdram, dideve_context* ctx, uint32_t cmd, uint32_t voice, int32_t samples, int32_t bytes,
                      uint32_t output, uint32_t input, uint32_t flags);
void load_param(uint8_t* rdram, uint32_t voice, int32_t type, uint32_t data);
int16_t ramp_volume(int16_t volume, int32_t samples, int16_t rate, uint16_t fraction);
int16_t ramp_rate(uint8_t* rdram, double current, double target, int32_t samples, uint16_t& fraction);

// The sub-frame: the main bus (the sound layer's func_8000E500) around the
// mixing stage, the voice bus and the effect unit.
uint32_t write_sub_frame(uint8_t* rdram, dideve_context* ctx, uint32_t time, uint32_t cmd);
uint32_t mix_voices(uint8_t* rdram, dideve_context* ctx, uint32_t time, uint32_t cmd);
uint32_t mix_voices_with_effect(uint8_t* rdram, dideve_context* ctx, uint32_t time, uint32_t cmd);
uint32_t save_to_line(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t address, uint32_t buffer,
                      uint32_t cmd);
uint32_t load_from_line(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t address, uint32_t buffer,
                        int32_t samples, uint32_t cmd);
uint32_t load_output_tap(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t delay, uint32_t buffer,
                         uint32_t cmd);
uint32_t filter_buffer(uint8_t* rdram, dideve_context* ctx, uint32_t filter, uint32_t buffer, uint32_t cmd);

} // namespace boot::audio
