// The chorus modulator: a sawtooth phase folded into a triangle around zero,
// scaled by the section's depth.
#include "effects.hpp"
#include "records.hpp"

#include <cmath>

using namespace boot;
using namespace boot::audio;

float boot::audio::step_modulation(uint8_t* rdram, uint32_t delay, int32_t samples) {
    float phase = read_float(rdram, delay + fx_delay::phase) +
                  read_float(rdram, delay + fx_delay::rate) * static_cast<float>(samples);
    if (static_cast<double>(phase) > read_double(rdram, modulation_wrap_bound))
        phase = static_cast<float>(static_cast<double>(phase) - read_double(rdram, modulation_wrap));
    write_float(rdram, delay + fx_delay::phase, phase);
    const auto folded =
        static_cast<float>(static_cast<double>(std::fabs(phase)) - read_double(rdram, modulation_centre));
    return read_float(rdram, delay + fx_delay::depth) * folded;
}

// a0 delay section, a1 samples; f0 = the chorus offset.
extern "C" void _doModFunc(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl = step_modulation(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)));
}
