// The sub-frame's main bus: the main buffers cleared, every voice mixed by
// the synthesizer's mixing stage, and the wet buffers added in at full gain.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

uint32_t boot::audio::main_bus_pull(uint8_t* rdram, dideve_context* ctx, uint32_t time, uint32_t cmd) {
    Commands commands{rdram, cmd};
    commands.clear(dmem::main_left, stereo_bytes);
    const uint32_t stage = word(rdram, synth_driver(rdram) + driver::mix_stage);
    set_arguments(ctx, time, commands.end);
    call_routine(rdram, ctx, word(rdram, stage + mix_stage::routine));
    commands.end = low(ctx->r2);
    commands.mix(unity_gain, dmem::wet_left, dmem::main_left);
    commands.mix(unity_gain, dmem::wet_right, dmem::main_right);
    return commands.end;
}

// a0 sample time, a1 command pointer.
extern "C" void func_8000E500(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, main_bus_pull(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}
