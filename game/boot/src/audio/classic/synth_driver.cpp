// Building the classic synthesizer: the save filter, one aux bus with or
// without its effect unit, the main bus, and per voice a loader, resampler
// and envelope mixer chained into the aux bus. Nothing in the game starts
// it.
#include "classic.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

// Runs a routine as console code would call it, with its arguments in a0 to a3. These registers
// are overwritten, so callers must have taken their own arguments out of ctx before.
void call(uint8_t* rdram, dideve_context* ctx, dideve_func_t* routine, uint32_t a0, uint32_t a1 = 0, uint32_t a2 = 0,
          uint32_t a3 = 0) {
    set_arguments(ctx, a0, a1, a2, a3);
    routine(rdram, ctx);
}

uint32_t allocate_fx(uint8_t* rdram, dideve_context* ctx, uint32_t s, int16_t bus_index, uint32_t config,
                     uint32_t heap) {
    // Needs the aux bus array and the main bus already stored in the synthesizer. new_synthesizer
    // allocates a single aux record, so there index 0 is the one that exists.
    const uint32_t aux = word(rdram, s + synth::aux_buses) + bus::aux_size * static_cast<uint32_t>(bus_index);
    const uint32_t unit = aux + bus::effect;
    call(rdram, ctx, alFxNew, unit, config, heap);
    // Puts the unit between the buses: it draws from the aux bus and is itself added as a source
    // of the main bus.
    call(rdram, ctx, alFxParam, unit, set_source, aux);
    call(rdram, ctx, alMainBusParam, word(rdram, s + synth::main_bus), add_source, unit);
    return unit;
}

// Builds the chain from the output back to the voices, each filter being made before another is
// told to use it. Pulls later run the same way: save filter, main bus, effect unit if there is
// one, aux bus, then each voice's mixer, resampler and loader.
void new_synthesizer(uint8_t* rdram, dideve_context* ctx, uint32_t s, uint32_t config) {
    const uint32_t heap = word(rdram, config + synth_config::heap);
    const uint32_t voices = word(rdram, config + synth_config::physical_voices);
    word(rdram, s + synth::players) = 0;
    word(rdram, s + synth::sample_time) = 0;
    word(rdram, s + synth::parameter_time) = 0;
    word(rdram, s + synth::voice_count) = voices;
    word(rdram, s + synth::chunk_samples) = most_chunk_samples;
    word(rdram, s + synth::output_rate) = word(rdram, config + synth_config::output_rate);
    word(rdram, s + synth::dma_new) = word(rdram, config + synth_config::dma_new);

    const uint32_t save = heap_allocate(rdram, heap, 1, save_filter::size);
    call(rdram, ctx, alSaveNew, save);
    word(rdram, s + synth::output_filter) = save;
    const uint32_t aux = heap_allocate(rdram, heap, 1, bus::aux_size);
    word(rdram, s + synth::aux_buses) = aux;
    word(rdram, s + synth::aux_bus_count) = 1;
    // The array has one 4-byte slot per voice, which is just what the voice loop below fills by
    // adding one mixer each.
    call(rdram, ctx, alAuxBusNew, aux, heap_allocate(rdram, heap, voices, 4), voices);
    const uint32_t main = heap_allocate(rdram, heap, 1, bus::main_size);
    word(rdram, s + synth::main_bus) = main;
    call(rdram, ctx, alMainBusNew, main, heap_allocate(rdram, heap, voices, 4), voices);
    // The main bus gets either the effect unit or the aux bus itself, never both, or the dry
    // voices would be added twice.
    if (byte(rdram, config + synth_config::effect_type) != 0)
        allocate_fx(rdram, ctx, s, 0, config, heap);
    else
        call(rdram, ctx, alMainBusParam, main, add_source, aux);

    // The list heads lie 8 bytes apart, a next and a previous word each. They must be emptied
    // before voices are linked into the free list.
    for (uint32_t head = synth::free_voices; head <= synth::released_voices; head += 8) {
        word(rdram, s + head + link::next) = 0;
        word(rdram, s + head + link::previous) = 0;
    }
    // One block holds every voice with its three filters inside the record, so voice i starts at
    // phys_voice::size * i.
    const uint32_t voice_array = heap_allocate(rdram, heap, voices, phys_voice::size);
    for (uint32_t i = 0; i < voices; ++i) {
        const uint32_t v = voice_array + phys_voice::size * i;
        link_after(rdram, v, s + synth::free_voices);
        word(rdram, v + phys_voice::spare) = 0;
        const uint32_t loader = v + phys_voice::loader;
        const uint32_t resampler = v + phys_voice::resampler;
        const uint32_t mixer = v + phys_voice::mixer;
        call(rdram, ctx, alLoadNew, loader, word(rdram, s + synth::dma_new), heap);
        // The loader is the far end of the chain and fetches its samples by DMA, so it has no
        // source filter.
        call(rdram, ctx, alLoadParam, loader, set_source, 0);
        call(rdram, ctx, alResampleNew, resampler, heap);
        call(rdram, ctx, alResampleParam, resampler, set_source, loader);
        call(rdram, ctx, alEnvmixerNew, mixer, heap);
        call(rdram, ctx, alEnvmixerParam, mixer, set_source, resampler);
        call(rdram, ctx, alAuxBusParam, aux, add_source, mixer);
        // Parameters for a voice enter at the mixer, the end of its chain nearest the bus.
        word(rdram, v + phys_voice::control) = mixer;
    }
    // Closes the chain: from here on a pull on the save filter reaches the main bus.
    call(rdram, ctx, alSaveParam, save, set_source, main);

    // Pushed in array order: the list runs from the last record to the first.
    const uint32_t events = word(rdram, config + synth_config::events);
    const uint32_t event_array = heap_allocate(rdram, heap, events, event::size);
    // The empty list must be set before the first record is pushed, since this zero becomes the
    // end of the list.
    word(rdram, s + synth::free_events) = 0;
    for (uint32_t i = 0; i < events; ++i)
        give_back_event(rdram, s + synth::free_events, event_array + event::size * i);
    word(rdram, s + synth::heap) = heap;
}

} // namespace

// a0 globals record, a1 synthesizer configuration: registers and builds
// the synthesizer unless one is registered.
extern "C" void alInit(uint8_t* rdram, dideve_context* ctx) {
    // A second call while a synthesizer is registered does nothing, so its voices and lists are
    // not built over.
    if (registered_synth(rdram) != 0)
        return;
    // The globals record and the synthesizer are the same address: a0 is registered here and then
    // passed on as the record to build.
    word(rdram, classic_globals_word) = low(ctx->r4);
    new_synthesizer(rdram, ctx, low(ctx->r4), low(ctx->r5));
}

// a0 globals record.
extern "C" void alClose(uint8_t* rdram, dideve_context* ctx) {
    // Without a registered synthesizer the record is not touched. Otherwise the players are
    // dropped and the registration is cleared, after which alInit builds again; the heap blocks
    // are not given back here.
    if (registered_synth(rdram) == 0)
        return;
    word(rdram, low(ctx->r4) + synth::players) = 0;
    word(rdram, classic_globals_word) = 0;
}

// a0 synthesizer, a1 configuration.
extern "C" void alSynNew(uint8_t* rdram, dideve_context* ctx) {
    // Builds in the given record without registering it, unlike alInit.
    new_synthesizer(rdram, ctx, low(ctx->r4), low(ctx->r5));
}

// a0 synthesizer.
extern "C" void alSynDelete(uint8_t* rdram, dideve_context* ctx) { word(rdram, low(ctx->r4) + synth::players) = 0; }

// a0 synthesizer, a1 bus (s16), a2 configuration, a3 heap; v0 = the bus's
// effect unit.
extern "C" void alSynAllocFX(uint8_t* rdram, dideve_context* ctx) {
    // Only the low 16 bits of a1 count as the bus number, taken as signed.
    set_result(ctx, allocate_fx(rdram, ctx, low(ctx->r4), static_cast<int16_t>(ctx->r5), low(ctx->r6), low(ctx->r7)));
}
