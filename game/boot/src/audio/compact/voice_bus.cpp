// The sub-frame's mixing routines: every physical voice through its envelope
// mixer into the dry and wet buffers, and with the effect unit, the wet
// signal through the delay sections.
#include "compact.hpp"

#include "../delay_sections.hpp"

using namespace boot;
using namespace boot::audio;

// Returns the new end of the command list. The single clear comes before the loop, so it cannot
// wipe what a voice has put into the wet buffers. With a count of 0 that clear is the only command
// added.
uint32_t boot::audio::mix_voices(uint8_t* rdram, dideve_context* ctx, uint32_t time, uint32_t cmd) {
    Commands commands{rdram, cmd};
    commands.clear(dmem::wet_left, stereo_bytes);
    const uint32_t bus = word(rdram, synth_driver(rdram) + driver::voice_bus);
    const uint32_t count = word(rdram, bus + voice_bus::count);
    const uint32_t sources = word(rdram, bus + voice_bus::sources);
    // The sources form an array of 4-byte addresses, so voice 3 is read at sources + 12. Each pull
    // starts writing where the one before it ended, which keeps the voices' commands in order.
    for (uint32_t i = 0; i < count; ++i)
        commands.end = envmixer_pull(rdram, ctx, word(rdram, sources + 4 * i), time, commands.end);
    return commands.end;
}

uint32_t boot::audio::mix_voices_with_effect(uint8_t* rdram, dideve_context* ctx, uint32_t time, uint32_t cmd) {
    static constexpr DelayLineAccess access{
        [](uint8_t* ram, dideve_context* c, uint32_t unit, uint32_t address, uint32_t buffer, int32_t samples,
           uint32_t at) { return load_from_line(ram, c, unit, address, buffer, samples, at); },
        [](uint8_t* ram, dideve_context* c, uint32_t unit, uint32_t address, uint32_t buffer, int32_t, uint32_t at) {
            // The sample count is dropped here and in the next two entries, because the routines
            // they call take none. That fits this table's one use, which runs with
            // sub_frame_samples.
            return save_to_line(ram, c, unit, address, buffer, at);
        },
        [](uint8_t* ram, dideve_context* c, uint32_t unit, uint32_t delay, uint32_t buffer, int32_t, uint32_t at) {
            return load_output_tap(ram, c, unit, delay, buffer, at);
        },
        [](uint8_t* ram, dideve_context* c, uint32_t filter, uint32_t buffer, int32_t, uint32_t at) {
            return filter_buffer(ram, c, filter, buffer, at);
        },
        dmem::wet_left,
        dmem::wet_right,
        dmem::voice,
        dmem::decoded,
    };
    const uint32_t unit = word(rdram, word(rdram, synth_driver(rdram) + driver::voice_bus) + voice_bus::effect);
    // The mix_voices call is an argument, so it finishes first and its commands precede the
    // effect's, which then start at the address it returned.
    return run_effect_unit(rdram, ctx, unit, sub_frame_samples, access, mix_voices(rdram, ctx, time, cmd));
}

// a0 sample time, a1 command pointer.
extern "C" void func_8000B610(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, mix_voices(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}

// a0 sample time, a1 command pointer.
extern "C" void func_8000CEC0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, mix_voices_with_effect(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}
