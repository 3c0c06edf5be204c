// The game's effect unit: built once with storage for the largest preset of
// the preset list, configured from a parameter table at start and again
// whenever the music player switches presets.
#include "effect_sections.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

// The largest word `field` among the preset list's tables (signed), 0 for
// an empty list.
int32_t largest_preset_word(uint8_t* rdram, uint32_t field) {
    int32_t largest = 0;
    for (uint32_t entry = effect_preset_list; word(rdram, entry) != 0; entry += 4)
        largest = std::max(largest, static_cast<int32_t>(word(rdram, word(rdram, entry) + 4 * field)));
    return largest;
}

void build_shared_unit(uint8_t* rdram, uint32_t slot, uint32_t config, uint32_t heap) {
    const uint32_t unit = heap_allocate(rdram, heap, 1, fx_unit::size);
    word(rdram, slot) = unit;
    word(rdram, unit + fx_unit::parameter_routine) = fx_parameter_setter;
    const auto sections = static_cast<uint32_t>(largest_preset_word(rdram, preset::section_count));
    word(rdram, effect_delays) = heap_allocate(rdram, heap, sections, fx_delay::size);
    const auto length = static_cast<uint32_t>(largest_preset_word(rdram, preset::line_length));
    word(rdram, effect_delay_line) = heap_allocate(rdram, heap, length, 2);
    word(rdram, effect_chorus_resampler) = heap_allocate(rdram, heap, 1, resample_filter::size);
    word(rdram, effect_chorus_state) = heap_allocate(rdram, heap, 1, decoder_state_size);
    word(rdram, effect_low_pass) = heap_allocate(rdram, heap, 1, low_pass::size);
    word(rdram, effect_low_pass_state) = heap_allocate(rdram, heap, 1, low_pass::state_size);
    configure_effect_unit(rdram, word(rdram, config + synth_config::effect_table));
}

} // namespace

uint32_t boot::audio::build_effect_unit(uint8_t* rdram, dideve_context* ctx, int16_t bus, uint32_t config,
                                        uint32_t heap, bool exact_size) {
    const uint32_t slot = word(rdram, synth_driver(rdram) + driver::voice_bus) + voice_bus::effect_slots +
                          4 * static_cast<uint32_t>(static_cast<int32_t>(bus));
    set_arguments(ctx, slot, config, heap);
    if (exact_size)
        func_8000B6B0(rdram, ctx);
    else
        func_8000A5A8(rdram, ctx);
    return word(rdram, slot);
}

// Every section shares the one chorus resampler and the one low-pass
// record; switching tables re-arms them and silences the new line.
void boot::audio::configure_effect_unit(uint8_t* rdram, uint32_t table) {
    const uint32_t synth = word(rdram, synth_driver_copy);
    const uint32_t unit = word(rdram, word(rdram, synth + driver::voice_bus) + voice_bus::effect_slots);
    const uint32_t line = word(rdram, effect_delay_line);
    lay_out_unit(rdram, unit, table, word(rdram, effect_delays), line);
    const SectionRecords shared{word(rdram, effect_chorus_resampler), word(rdram, effect_chorus_state),
                                word(rdram, effect_low_pass), word(rdram, effect_low_pass_state)};
    const uint32_t sections = byte(rdram, unit + fx_unit::sections);
    for (uint32_t i = 0; i < sections; ++i)
        configure_section(rdram, word(rdram, effect_delays) + fx_delay::size * i, table, i,
                          word(rdram, synth + driver::output_rate), shared, read_double(rdram, effect_depth_scale));
}

// a0 effect bus, a1 synthesizer configuration, a2 heap; v0 = the unit.
extern "C" void func_8000A558(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, build_effect_unit(rdram, ctx, static_cast<int16_t>(ctx->r4), low(ctx->r5), low(ctx->r6), false));
}

// a0 slot receiving the unit, a1 synthesizer configuration, a2 heap.
extern "C" void func_8000A5A8(uint8_t* rdram, dideve_context* ctx) {
    build_shared_unit(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
}

// a0 parameter table.
extern "C" void func_8000A6F0(uint8_t* rdram, dideve_context* ctx) { configure_effect_unit(rdram, low(ctx->r4)); }

extern "C" void func_8000A9EC(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(largest_preset_word(rdram, preset::section_count)));
}

extern "C" void func_8000AA30(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(largest_preset_word(rdram, preset::line_length)));
}
