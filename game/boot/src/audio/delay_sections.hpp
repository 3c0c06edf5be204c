// The effect unit's work on one span of wet signal, the same for both
// synthesizers: the wet left and right folded into one signal and written
// into the delay line, each section's input and output taps read, mixed with
// the feed-forward and feedback coefficients, filtered and written back, the
// sections' outputs summed as the wet result, and the write position moved
// on past the span.
#pragma once

#include "audio_code.hpp"

#include <cstdint>

namespace boot::audio {

// How a synthesizer moves spans of the delay line and a section's output
// tap between RAM and DMEM, and filters a buffer, in its own commands; and
// the DMEM buffers it works in.
struct DelayLineAccess {
    uint32_t (*load)(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t address, uint32_t buffer,
                     int32_t samples, uint32_t cmd);
    uint32_t (*save)(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t address, uint32_t buffer,
                     int32_t samples, uint32_t cmd);
    uint32_t (*output_tap)(uint8_t* rdram, dideve_context* ctx, uint32_t unit, uint32_t delay, uint32_t buffer,
                           int32_t samples, uint32_t cmd);
    uint32_t (*low_pass)(uint8_t* rdram, dideve_context* ctx, uint32_t filter, uint32_t buffer, int32_t samples,
                         uint32_t cmd);
    uint32_t wet_left;  // the folded input, and at the end the wet result
    uint32_t wet_right; // the sections' outputs are summed here
    uint32_t first;     // a section's input
    uint32_t second;    // a section's output
};

uint32_t run_effect_unit(uint8_t* rdram, dideve_context* ctx, uint32_t unit, int32_t samples,
                         const DelayLineAccess& access, uint32_t cmd);

} // namespace boot::audio
