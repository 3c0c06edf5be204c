// Laying out an effect unit from a parameter table: the unit's line and
// section count, and each delay section's taps, coefficients, chorus and
// low-pass filter.
#pragma once

#include "compact.hpp"

#include <algorithm>
#include <cstdint>

namespace boot::audio {

inline uint32_t preset_word(uint8_t* rdram, uint32_t table, uint32_t section, uint32_t field) {
    return word(rdram, table + 4 * (preset::first_section + preset::words_per_section * section + field));
}

// The records a section's chorus and low-pass use, 0 for none.
struct SectionRecords {
    uint32_t chorus;
    uint32_t chorus_state;
    uint32_t low_pass;
    uint32_t low_pass_state;
};

// Section count and line from the table; the line's write position at its
// start and its first `length` samples silent.
void lay_out_unit(uint8_t* rdram, uint32_t unit, uint32_t table, uint32_t delays, uint32_t line);
void configure_section(uint8_t* rdram, uint32_t delay, uint32_t table, uint32_t section, uint32_t output_rate,
                       const SectionRecords& records, double depth_scale);
// The chorus's rate step per sample and depth in samples.
float chorus_rate(uint32_t rate, uint32_t output_rate);
float chorus_depth(uint8_t* rdram, uint32_t input, uint32_t output, uint32_t depth, double scale);

} // namespace boot::audio
