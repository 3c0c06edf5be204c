// The synthesizer's controls of the voice that a channel drives: each goes
// to the channel's SynthVoice through the synthesizer's own routine.
#include "music.hpp"

#include <bit>

using namespace boot;
using namespace boot::audio;

namespace {

// Puts the address of the voice's record in the first argument register and one or two values
// after it, then runs the given synthesizer routine on the same context. The senders below differ
// only in the routine they name and in how their value becomes a register word. Whatever ctx held
// in its argument registers is overwritten, so callers must read their own arguments before
// sending.
void control(uint8_t* rdram, dideve_context* ctx, dideve_func_t* routine, int32_t voice_index, uint32_t a1,
             uint32_t a2 = 0) {
    set_arguments(ctx, music::voice_at(rdram, voice_index), a1, a2);
    routine(rdram, ctx);
}

} // namespace

void music::send_voice_volume(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, uint32_t volume,
                              uint32_t ramp) {
    control(rdram, ctx, func_8000DD40, voice_index, volume, ramp);
}

void music::send_voice_pan(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, uint32_t pan) {
    control(rdram, ctx, func_8000DC20, voice_index, pan);
}

void music::send_voice_pitch(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, float ratio) {
    // The ratio travels as its raw float bits: 1.5 goes out as 0x3FC00000, where a numeric
    // conversion would send 1.
    control(rdram, ctx, func_8000DCB0, voice_index, std::bit_cast<uint32_t>(ratio));
}

void music::send_voice_effect_mix(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, uint32_t amount) {
    control(rdram, ctx, func_8000DB80, voice_index, amount);
}

void music::start_voice_wave(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, uint32_t wave) {
    control(rdram, ctx, func_8000DDF0, voice_index, wave);
}

void music::silence_voice(uint8_t* rdram, dideve_context* ctx, int32_t voice_index) {
    control(rdram, ctx, func_8000DE80, voice_index, 0);
}
