// The voice-control routines the music player steers its voices with: each
// posts one timed event on the voice's physical voice, taking effect at the
// current event time (later by the steal offset while the voice is being
// taken over). Nothing is posted without a physical voice or a free event.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

// The event for `owner`'s physical voice, with its time and type set; 0
// when none can be posted.
struct Posting {
    uint32_t voice;
    uint32_t e;
};

Posting prepare(uint8_t* rdram, uint32_t owner, int16_t type) {
    const uint32_t voice = word(rdram, owner + svoice::physical);
    if (voice == 0)
        return {0, 0};
    const uint32_t e = allocate_event(rdram);
    if (e == 0)
        return {0, 0};
    word(rdram, e + event::time) =
        word(rdram, voice + pvoice::steal_offset) + word(rdram, synth_driver(rdram) + driver::event_time);
    write_s16(rdram, e + event::type, type);
    return {voice, e};
}

void post_word(uint8_t* rdram, uint32_t owner, int16_t type, uint32_t data) {
    const Posting p = prepare(rdram, owner, type);
    if (p.e == 0)
        return;
    word(rdram, p.e + event::data) = data;
    envmixer_param(rdram, p.voice, queue_event, p.e);
}

} // namespace

// a0 voice, a1 effect amount: 127 for anything with bit 7 set.
extern "C" void func_8000DB80(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t amount = low(ctx->r5);
    post_word(rdram, low(ctx->r4), set_effect_mix, (amount & 0x80) != 0 ? 127 : amount & 0xFF);
}

// a0 voice, a1 pan.
extern "C" void func_8000DC20(uint8_t* rdram, dideve_context* ctx) {
    post_word(rdram, low(ctx->r4), set_pan, low(ctx->r5) & 0xFF);
}

// a0 voice, a1 pitch ratio as float bits.
extern "C" void func_8000DCB0(uint8_t* rdram, dideve_context* ctx) {
    post_word(rdram, low(ctx->r4), set_pitch, low(ctx->r5));
}

// a0 voice, a1 volume, a2 ramp time in microseconds.
extern "C" void func_8000DD40(uint8_t* rdram, dideve_context* ctx) {
    const Posting p = prepare(rdram, low(ctx->r4), set_volume);
    if (p.e == 0)
        return;
    write_s16(rdram, p.e + event::data, static_cast<int32_t>(low(ctx->r5)));
    word(rdram, p.e + event::more_data) = samples_from_time_rounded(rdram, static_cast<int32_t>(low(ctx->r6)));
    envmixer_param(rdram, p.voice, queue_event, p.e);
}

// a0 voice, a1 wavetable: starts the voice with it.
extern "C" void func_8000DDF0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t owner = low(ctx->r4);
    const Posting p = prepare(rdram, owner, start_voice);
    if (p.e == 0)
        return;
    word(rdram, p.e + event::data) = low(ctx->r5);
    write_s16(rdram, p.e + event::unity, read_s16(rdram, owner + svoice::unity));
    envmixer_param(rdram, p.voice, queue_event, p.e);
}

// a0 voice: stops it.
extern "C" void func_8000DE80(uint8_t* rdram, dideve_context* ctx) {
    const Posting p = prepare(rdram, low(ctx->r4), stop_voice);
    if (p.e != 0)
        envmixer_param(rdram, p.voice, queue_event, p.e);
}
