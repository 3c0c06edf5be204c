// Physical voices for the music player's voices: a released or free one
// when there is one, otherwise one taken from a voice of lower or equal
// priority, which fades out before its new owner's events take effect; and
// the release list that returns voices to the free list after each frame.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

// Posts a timed event on a physical voice when the pool has one left;
// returns it so that its data can be set, or 0.
uint32_t post_steal_event(uint8_t* rdram, uint32_t voice, uint32_t time, int16_t type) {
    const uint32_t e = allocate_event(rdram);
    if (e == 0)
        return 0;
    word(rdram, e + event::time) = time;
    write_s16(rdram, e + event::type, type);
    envmixer_param(rdram, voice, queue_event, e);
    return e;
}

} // namespace

FoundVoice boot::audio::find_physical_voice(uint8_t* rdram, int16_t priority) {
    const uint32_t synth = synth_driver(rdram);
    uint32_t voice = word(rdram, synth + driver::released_voices + link::next);
    if (voice == 0)
        voice = word(rdram, synth + driver::free_voices + link::next);
    if (voice != 0) {
        unlink(rdram, voice);
        link_after(rdram, voice, synth + driver::allocated_voices);
        return {voice, false};
    }
    // The last voice at or below the lowest priority seen so far wins; one
    // that is already being taken over is passed by.
    int16_t threshold = priority;
    uint32_t candidate = 0;
    for (uint32_t v = word(rdram, synth + driver::allocated_voices + link::next); v != 0;
         v = word(rdram, v + link::next)) {
        const int16_t owner_priority = read_s16(rdram, word(rdram, v + pvoice::owner) + svoice::priority);
        if (owner_priority <= threshold && word(rdram, v + pvoice::steal_offset) == 0) {
            candidate = v;
            threshold = owner_priority;
        }
    }
    return {candidate, candidate != 0};
}

void boot::audio::free_physical_voice(uint8_t* rdram, uint32_t voice) {
    unlink(rdram, voice);
    link_after(rdram, voice, synth_driver(rdram) + driver::released_voices);
}

void boot::audio::collect_released_voices(uint8_t* rdram) {
    const uint32_t synth = synth_driver(rdram);
    for (uint32_t v = word(rdram, synth + driver::released_voices + link::next); v != 0;
         v = word(rdram, synth + driver::released_voices + link::next)) {
        unlink(rdram, v);
        link_after(rdram, v, synth + driver::free_voices);
    }
}

// a0 voice, a1 its configuration; v0 = 1 when a physical voice was attached.
extern "C" void func_8000D990(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t owner = low(ctx->r4);
    const uint32_t config = low(ctx->r5);
    const int16_t priority = read_s16(rdram, config + voice_config::priority);
    write_s16(rdram, owner + svoice::priority, priority);
    word(rdram, owner + svoice::wavetable) = 0;
    write_s16(rdram, owner + svoice::unity, byte(rdram, config + voice_config::unity));
    write_s16(rdram, owner + svoice::state, 0);
    word(rdram, owner + svoice::physical) = 0;
    write_s16(rdram, owner + svoice::effect_bus, read_s16(rdram, config + voice_config::effect_bus));

    const FoundVoice found = find_physical_voice(rdram, priority);
    if (found.voice == 0) {
        set_result(ctx, 0);
        return;
    }
    const uint32_t voice = found.voice;
    if (found.stolen) {
        word(rdram, voice + pvoice::steal_offset) = steal_delay;
        word(rdram, word(rdram, voice + pvoice::owner) + svoice::physical) = 0;
    } else {
        word(rdram, voice + pvoice::steal_offset) = 0;
    }
    word(rdram, owner + svoice::physical) = voice;
    word(rdram, voice + pvoice::owner) = owner;
    if (found.stolen) {
        // The old sound fades out before the new owner's events, which carry
        // the steal offset, take effect.
        const uint32_t now = word(rdram, synth_driver(rdram) + driver::event_time);
        const uint32_t fade = post_steal_event(rdram, voice, now, set_volume);
        if (fade != 0) {
            write_s16(rdram, fade + event::data, 0);
            word(rdram, fade + event::more_data) = steal_fade;
        }
        post_steal_event(rdram, voice, now + steal_delay, stop_voice);
    }
    set_result(ctx, 1);
}

// a0 address of a word receiving the physical voice (0 when none), a1
// priority; v0 = 1 when it was taken from another voice.
extern "C" void func_8000DAA8(uint8_t* rdram, dideve_context* ctx) {
    const FoundVoice found = find_physical_voice(rdram, static_cast<int16_t>(ctx->r5));
    word(rdram, low(ctx->r4)) = found.voice;
    set_result(ctx, found.stolen ? 1 : 0);
}

// a0 physical voice.
extern "C" void _n_freePVoice(uint8_t* rdram, dideve_context* ctx) { free_physical_voice(rdram, low(ctx->r4)); }

extern "C" void func_8000E31C(uint8_t* rdram, dideve_context*) { collect_released_voices(rdram); }
