// The classic synthesizer's routines as they call one another. Its filters
// call their sources and handlers through the routine addresses in their
// headers; DMEM positions travel as addresses of halfwords in console RAM.
#pragma once

#include "classic_commands.hpp"
#include "classic_records.hpp"

#include "../records.hpp"

#include <cstdint>

namespace boot::audio::classic {

inline uint32_t registered_synth(uint8_t* rdram) { return word(rdram, classic_globals_word); }

inline int16_t pan_gain(uint8_t* rdram, int32_t index) {
    return read_s16(rdram, classic_pan_gain_table + 2 * static_cast<uint32_t>(index));
}

void init_filter(uint8_t* rdram, uint32_t filter, uint32_t pull, uint32_t parameter, FilterType type);
// A filter's pull handler: `position` is the address of the halfword DMEM
// position it reads and advances.
uint32_t pull_filter(uint8_t* rdram, dideve_context* ctx, uint32_t filter, uint32_t position, int32_t samples,
                     uint32_t offset, uint32_t cmd);
void set_parameter(uint8_t* rdram, dideve_context* ctx, uint32_t filter, int32_t code, uint32_t value);
// A code a handler does not take goes to its source's handler, when there
// is a source.
void forward_to_source(uint8_t* rdram, dideve_context* ctx, uint32_t filter, int32_t code, uint32_t value);

// Fetches `bytes` from `from` through the loader's DMA routine and loads
// them into DMEM at `input`, from the 8-byte boundary below; returns how far
// the first byte lies behind `input`.
uint32_t load_through_dma(uint8_t* rdram, dideve_context* ctx, ClassicCommands& commands, uint32_t loader,
                          uint32_t from, uint32_t bytes, uint32_t input);

float ramp_volume(float volume, int32_t samples, int16_t rate, uint16_t fraction);
int16_t ramp_rate(uint8_t* rdram, double volume, double target, int32_t samples, uint16_t& fraction);

uint32_t allocate_event(uint8_t* rdram);
void free_event(uint8_t* rdram, uint32_t event_record);
void release_voice(uint8_t* rdram, uint32_t synthesizer, uint32_t voice);

// The effect unit's delay line and sections.
uint32_t load_line(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t position, uint32_t buffer,
                   int32_t samples, uint32_t cmd);
uint32_t save_line(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t position, uint32_t buffer,
                   int32_t samples, uint32_t cmd);
uint32_t load_output(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t delay, uint32_t buffer,
                     int32_t samples, uint32_t cmd);
uint32_t filter_line(uint8_t* rdram, dideve_context* ctx, uint32_t low_pass_filter, uint32_t buffer, int32_t samples,
                     uint32_t cmd);

} // namespace boot::audio::classic
