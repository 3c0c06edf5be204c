// The library's other effect-unit routines, which nothing in the game
// reaches: a unit sized exactly for the one table its effect type names,
// with chorus and low-pass records of its own per section, and the setter
// of a single parameter.
#include "effect_sections.hpp"

#include "../effects.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

uint32_t exact_table(uint8_t* rdram, uint32_t config) {
    const uint8_t type = byte(rdram, config + synth_config::effect_type);
    if (type >= 1 && type <= 5)
        return exact_effect_tables[type - 1];
    if (type == effect_custom)
        return word(rdram, config + synth_config::effect_table);
    return exact_effect_fallback;
}

void build_exact_unit(uint8_t* rdram, uint32_t slot, uint32_t config, uint32_t heap) {
    const uint32_t table = exact_table(rdram, config);
    const uint32_t unit = heap_allocate(rdram, heap, 1, fx_unit::size);
    word(rdram, slot) = unit;
    word(rdram, unit + fx_unit::parameter_routine) = fx_parameter_setter;
    const uint32_t sections = word(rdram, table + 4 * preset::section_count) & 0xFF;
    const uint32_t delays = heap_allocate(rdram, heap, sections, fx_delay::size);
    const uint32_t line = heap_allocate(rdram, heap, word(rdram, table + 4 * preset::line_length), 2);
    lay_out_unit(rdram, unit, table, delays, line);
    for (uint32_t i = 0; i < sections; ++i) {
        SectionRecords own{};
        if (preset_word(rdram, table, i, preset::chorus_rate) != 0) {
            own.chorus = heap_allocate(rdram, heap, 1, resample_filter::size);
            own.chorus_state = heap_allocate(rdram, heap, 1, decoder_state_size);
        }
        if (preset_word(rdram, table, i, preset::cutoff) != 0) {
            own.low_pass = heap_allocate(rdram, heap, 1, low_pass::size);
            own.low_pass_state = heap_allocate(rdram, heap, 1, low_pass::state_size);
        }
        configure_section(rdram, delays + fx_delay::size * i, table, i, word(rdram, config + synth_config::output_rate),
                          own, read_double(rdram, effect_depth_scale));
    }
}

} // namespace

// a0 effect bus, a1 synthesizer configuration, a2 heap; v0 = the unit.
extern "C" void func_8000E4B0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, build_effect_unit(rdram, ctx, static_cast<int16_t>(ctx->r4), low(ctx->r5), low(ctx->r6), true));
}

// a0 slot receiving the unit, a1 synthesizer configuration, a2 heap.
extern "C" void func_8000B6B0(uint8_t* rdram, dideve_context* ctx) {
    build_exact_unit(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
}

// a0 effect unit, a1 parameter number, a2 address of the value.
extern "C" void func_8000D1D0(uint8_t* rdram, dideve_context* ctx) {
    const ChorusSetters chorus{[](uint8_t* ram, uint32_t delay, uint32_t value) {
                                   write_float(ram, delay + fx_delay::rate,
                                               chorus_rate(value, word(ram, synth_driver(ram) + driver::output_rate)));
                               },
                               [](uint8_t* ram, uint32_t delay, uint32_t value) {
                                   write_float(ram, delay + fx_delay::depth,
                                               chorus_depth(ram, word(ram, delay + fx_delay::input),
                                                            word(ram, delay + fx_delay::output), value,
                                                            read_double(ram, effect_parameter_depth_scale)));
                               }};
    set_section_parameter(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)), word(rdram, low(ctx->r6)), chorus);
}
