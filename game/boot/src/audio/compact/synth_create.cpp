// Building the compact synthesizer from its configuration: the voice bus,
// the mixing stage with or without the effect unit, the physical voices on
// the free list and the pool of parameter events. Also the library's
// second constructor and its close, which nothing in the game calls.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

// Puts one voice into the state that the reset in envmixer_param later restores in part: silent,
// with an empty event queue and its first-use flags set. List links and the bus entry are left to
// the caller.
void new_physical_voice(uint8_t* rdram, dideve_context* ctx, uint32_t voice, uint32_t dma_new, uint32_t heap) {
    word(rdram, voice + pvoice::decoder_state) = heap_allocate(rdram, heap, 1, decoder_state_size);
    word(rdram, voice + pvoice::loop_state) = heap_allocate(rdram, heap, 1, decoder_state_size);
    // dma_new gets the address of the voice's own dma_state field and returns in v0 the routine
    // stored as dma_routine.
    set_arguments(ctx, voice + pvoice::dma_state);
    call_routine(rdram, ctx, dma_new);
    word(rdram, voice + pvoice::dma_routine) = low(ctx->r2);
    word(rdram, voice + pvoice::resampler_state) = heap_allocate(rdram, heap, 1, decoder_state_size);
    word(rdram, voice + pvoice::envelope_state) = heap_allocate(rdram, heap, 1, pvoice::envelope_state_size);
    word(rdram, voice + pvoice::owner) = 0;
    word(rdram, voice + pvoice::frame_used) = 0;
    word(rdram, voice + pvoice::decoder_first) = 1;
    word(rdram, voice + pvoice::next_frame) = 0;
    write_float(rdram, voice + pvoice::pitch, 1.0f);
    word(rdram, voice + pvoice::unity) = 0;
    write_float(rdram, voice + pvoice::fraction, 0.0f);
    word(rdram, voice + pvoice::resampler_first) = 1;
    write_s16(rdram, voice + pvoice::pan, 0);
    write_s16(rdram, voice + pvoice::volume, 1);
    write_s16(rdram, voice + pvoice::left_volume, 1);
    write_s16(rdram, voice + pvoice::right_volume, 1);
    write_s16(rdram, voice + pvoice::dry, 0);
    write_s16(rdram, voice + pvoice::wet, 0);
    for (const uint32_t side : {pvoice::left_rate_fraction, pvoice::right_rate_fraction}) {
        half(rdram, voice + side) = 0;
        write_s16(rdram, voice + side + 2, 1);
        write_s16(rdram, voice + side + 4, 1);
    }
    // Equal counts mean an ended ramp, so settle_volumes takes the levels from pan and volume
    // instead of following a rate.
    word(rdram, voice + pvoice::ramp_played) = 0;
    word(rdram, voice + pvoice::ramp_length) = 0;
    word(rdram, voice + pvoice::envelope_first) = 1;
    word(rdram, voice + pvoice::first_event) = 0;
    word(rdram, voice + pvoice::last_event) = 0;
    word(rdram, voice + pvoice::motion) = 0;
}

} // namespace

// Everything is carved from the configuration's heap in a fixed order: the bus, the mixing stage,
// the effect unit if wanted, the voices and the events. synth_driver has to find a driver record
// beforehand, as nothing here allocates it.
void boot::audio::create_synthesizer(uint8_t* rdram, dideve_context* ctx, uint32_t config, bool exact_effect_unit) {
    const uint32_t synth = synth_driver(rdram);
    const uint32_t heap = word(rdram, config + synth_config::heap);
    const uint32_t voices = word(rdram, config + synth_config::physical_voices);
    word(rdram, synth + driver::players) = 0;
    word(rdram, synth + driver::event_time) = 0;
    word(rdram, synth + driver::sample_time) = 0;
    word(rdram, synth + driver::voice_count) = voices;
    word(rdram, synth + driver::sub_frame_samples) = sub_frame_samples;
    word(rdram, synth + driver::output_rate) = word(rdram, config + synth_config::output_rate);
    word(rdram, synth + driver::dma_new) = word(rdram, config + synth_config::dma_new);
    word(rdram, synth + driver::output) = 0;
    word(rdram, synth + driver::created) = 1;

    const uint32_t bus = heap_allocate(rdram, heap, 1, voice_bus::size);
    word(rdram, synth + driver::voice_bus) = bus;
    // Starts at 0 and grows with each voice appended below; `sources` has room for exactly
    // `voices` addresses of 4 bytes.
    word(rdram, bus + voice_bus::count) = 0;
    word(rdram, bus + voice_bus::capacity) = voices;
    word(rdram, bus + voice_bus::sources) = heap_allocate(rdram, heap, voices, 4);

    const uint32_t stage = heap_allocate(rdram, heap, 1, mix_stage::size);
    word(rdram, synth + driver::mix_stage) = stage;
    // Type 0 builds no unit and picks the routine that does without one; main_bus_pull calls
    // whichever routine is stored here.
    if (byte(rdram, config + synth_config::effect_type) == 0) {
        word(rdram, stage + mix_stage::routine) = mix_without_effect;
    } else {
        word(rdram, bus + voice_bus::effect) = build_effect_unit(rdram, ctx, 0, config, heap, exact_effect_unit);
        word(rdram, stage + mix_stage::routine) = mix_with_effect;
    }

    // Each list head is a next and a previous word, 8 bytes in all. The heads must be empty before
    // link_after threads the voices in.
    for (uint32_t head = driver::free_voices; head <= driver::released_voices; head += 8) {
        word(rdram, synth + head + link::next) = 0;
        word(rdram, synth + head + link::previous) = 0;
    }
    const uint32_t voice_array = heap_allocate(rdram, heap, voices, pvoice::size);
    for (uint32_t i = 0; i < voices; ++i) {
        const uint32_t voice = voice_array + pvoice::size * i;
        // Each voice goes in right behind the head, so the last of the array is the first that
        // find_physical_voice takes from the free list.
        link_after(rdram, voice, synth + driver::free_voices);
        word(rdram, voice + pvoice::owner) = 0;
        new_physical_voice(rdram, ctx, voice, word(rdram, synth + driver::dma_new), heap);
        const uint32_t count = word(rdram, bus + voice_bus::count);
        word(rdram, word(rdram, bus + voice_bus::sources) + 4 * count) = voice;
        word(rdram, bus + voice_bus::count) = count + 1;
    }

    // Pushed in array order, so the last record is handed out first.
    const uint32_t events = word(rdram, config + synth_config::events);
    const uint32_t event_array = heap_allocate(rdram, heap, events, event::size);
    // Cleared before the loop, because the first record pushed takes this word as its link and so
    // ends the list.
    word(rdram, synth + driver::free_events) = 0;
    for (uint32_t i = 0; i < events; ++i)
        free_event(rdram, event_array + event::size * i);
    word(rdram, synth + driver::heap) = heap;
}

// a0 synthesizer configuration.
extern "C" void func_8000A2E8(uint8_t* rdram, dideve_context* ctx) {
    create_synthesizer(rdram, ctx, low(ctx->r4), false);
}

// a0 physical voice, a1 DMA-new routine, a2 heap.
extern "C" void alN_PVoiceNew(uint8_t* rdram, dideve_context* ctx) {
    // Sets up the voice alone; it joins neither the free list nor the bus here.
    new_physical_voice(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6));
}

// a0 synthesizer configuration: the constructor whose effect unit is sized
// for its one table.
extern "C" void n_alSynNew(uint8_t* rdram, dideve_context* ctx) { create_synthesizer(rdram, ctx, low(ctx->r4), true); }

// a0 globals, a1 synthesizer configuration.
extern "C" void n_alInit(uint8_t* rdram, dideve_context* ctx) {
    // A call while either word is set changes nothing, so an existing synthesizer is kept.
    if (word(rdram, synth_globals_word) != 0 || word(rdram, synth_driver_word) != 0)
        return;
    // Both words must be set before create_synthesizer, which fetches the driver through
    // synth_driver straight away; one block serves as globals and driver.
    word(rdram, synth_globals_word) = low(ctx->r4);
    word(rdram, synth_driver_word) = low(ctx->r4);
    create_synthesizer(rdram, ctx, low(ctx->r5), true);
}

// Only drops the players; the heap memory and both global words stay, so n_alInit would still
// return early.
extern "C" void n_alSynDelete(uint8_t* rdram, dideve_context*) {
    word(rdram, synth_driver(rdram) + driver::players) = 0;
}

extern "C" void n_alClose(uint8_t* rdram, dideve_context*) {
    if (word(rdram, synth_globals_word) == 0)
        return;
    // The driver is still needed here, so its word is cleared afterwards; with both words 0,
    // n_alInit can build again.
    word(rdram, synth_driver(rdram) + driver::players) = 0;
    word(rdram, synth_globals_word) = 0;
    word(rdram, synth_driver_word) = 0;
}
