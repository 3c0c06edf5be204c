// Microseconds to output samples, by the game's constants: a player's
// interval, and a volume ramp in whole 16-sample steps.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

int32_t convert(uint8_t* rdram, int32_t microseconds, uint32_t scale, uint32_t offset) {
    const float product =
        static_cast<float>(microseconds) * static_cast<float>(word(rdram, synth_driver(rdram) + driver::output_rate));
    const auto samples =
        static_cast<float>(static_cast<double>(product) * read_double(rdram, scale) + read_double(rdram, offset));
    return truncate_to_word(samples);
}

} // namespace

uint32_t boot::audio::samples_from_time(uint8_t* rdram, int32_t microseconds) {
    return static_cast<uint32_t>(convert(rdram, microseconds, time_scale, time_offset));
}

uint32_t boot::audio::samples_from_time_rounded(uint8_t* rdram, int32_t microseconds) {
    return static_cast<uint32_t>(convert(rdram, microseconds, time_scale_rounded, time_offset_rounded)) & ~15u;
}

// a0 microseconds; v0 = samples, a multiple of 16.
extern "C" void func_8000E404(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, samples_from_time_rounded(rdram, static_cast<int32_t>(low(ctx->r4))));
}

// a0 microseconds; v0 = samples.
extern "C" void func_8000E3B4(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, samples_from_time(rdram, static_cast<int32_t>(low(ctx->r4))));
}
