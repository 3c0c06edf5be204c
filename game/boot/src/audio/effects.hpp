// The effect unit's routines that both synthesizers share: the one-pole
// low-pass filter's coefficients and the chorus modulator.
#pragma once

#include "audio_code.hpp"

#include <cstdint>

namespace boot::audio {

// Coefficients of a low-pass filter from its cutoff, in the scale of the
// double at `scale`.
void init_low_pass(uint8_t* rdram, uint32_t filter, uint32_t scale);
// Steps a section's modulator by `samples` and returns the chorus offset.
float step_modulation(uint8_t* rdram, uint32_t delay, int32_t samples);

// How a parameter setter writes a section's chorus rate and depth from a
// parameter's value.
struct ChorusSetters {
    void (*rate)(uint8_t* rdram, uint32_t delay, uint32_t value);
    void (*depth)(uint8_t* rdram, uint32_t delay, uint32_t value);
};

// Sets a field of an effect unit's sections: `number` - 2 counts eight
// fields per section in the order of the presets. Taps lose their low three
// bits; a new cutoff recomputes the section's low-pass filter; numbers
// below 2 change nothing.
void set_section_parameter(uint8_t* rdram, uint32_t unit, int32_t number, uint32_t value, const ChorusSetters& chorus);

} // namespace boot::audio
