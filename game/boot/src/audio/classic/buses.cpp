// The classic buses: the aux bus, into which every voice's mixer adds, and
// the main bus, which adds its sources' aux buffers into the main buffers.
#include "classic.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

void new_bus(uint8_t* rdram, dideve_context* ctx, uint32_t pull, uint32_t parameter, FilterType type) {
    const uint32_t b = low(ctx->r4);
    init_filter(rdram, b, pull, parameter, type);
    word(rdram, b + bus::count) = 0;
    word(rdram, b + bus::most) = low(ctx->r6);
    word(rdram, b + bus::sources) = low(ctx->r5);
}

// Sources are added without checking the most the array holds.
void add_bus_source(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t b = low(ctx->r4);
    if (static_cast<int32_t>(low(ctx->r5)) == add_source) {
        const uint32_t count = word(rdram, b + bus::count);
        word(rdram, word(rdram, b + bus::sources) + 4 * count) = low(ctx->r6);
        word(rdram, b + bus::count) = count + 1;
    }
    set_result(ctx, 0);
}

struct PullArguments {
    uint32_t f;
    uint32_t position;
    int32_t samples;
    uint32_t offset;
    uint32_t cmd;
};

PullArguments pull_arguments(uint8_t* rdram, dideve_context* ctx) {
    return {low(ctx->r4), low(ctx->r5), static_cast<int32_t>(low(ctx->r6)), low(ctx->r7),
            incoming_argument(rdram, ctx, fifth_argument)};
}

} // namespace

// a0 bus, a1 source array, a2 most sources.
extern "C" void alAuxBusNew(uint8_t* rdram, dideve_context* ctx) {
    new_bus(rdram, ctx, aux_pull, aux_parameter, FilterType::aux_bus);
}

extern "C" void alMainBusNew(uint8_t* rdram, dideve_context* ctx) {
    new_bus(rdram, ctx, main_pull, main_parameter, FilterType::main_bus);
}

// a0 bus, a1 code, a2 value: code 2 adds a source.
extern "C" void alAuxBusParam(uint8_t* rdram, dideve_context* ctx) { add_bus_source(rdram, ctx); }
extern "C" void alMainBusParam(uint8_t* rdram, dideve_context* ctx) { add_bus_source(rdram, ctx); }

// Pull handlers: a0 bus, a1 address of the DMEM position, a2 samples, a3
// sample offset, sp+16 command pointer.
extern "C" void alAuxBusPull(uint8_t* rdram, dideve_context* ctx) {
    const PullArguments a = pull_arguments(rdram, ctx);
    ClassicCommands commands{rdram, a.cmd};
    commands.add(op_clear, dmem::aux_left, 2 * static_cast<uint32_t>(a.samples));
    commands.add(op_clear, dmem::aux_right, 2 * static_cast<uint32_t>(a.samples));
    for (uint32_t i = 0; i < word(rdram, a.f + bus::count); ++i)
        commands.end = pull_filter(rdram, ctx, word(rdram, word(rdram, a.f + bus::sources) + 4 * i), a.position,
                                   a.samples, a.offset, commands.end);
    set_result(ctx, commands.end);
}

extern "C" void alMainBusPull(uint8_t* rdram, dideve_context* ctx) {
    const PullArguments a = pull_arguments(rdram, ctx);
    ClassicCommands commands{rdram, a.cmd};
    commands.add(op_clear, dmem::main_left, 2 * static_cast<uint32_t>(a.samples));
    commands.add(op_clear, dmem::main_right, 2 * static_cast<uint32_t>(a.samples));
    for (uint32_t i = 0; i < word(rdram, a.f + bus::count); ++i) {
        commands.end = pull_filter(rdram, ctx, word(rdram, word(rdram, a.f + bus::sources) + 4 * i), a.position,
                                   a.samples, a.offset, commands.end);
        commands.set_buffers(0, 0, 2 * static_cast<uint32_t>(a.samples));
        commands.mix(0x7FFF, dmem::aux_left, dmem::main_left);
        commands.mix(0x7FFF, dmem::aux_right, dmem::main_right);
    }
    set_result(ctx, commands.end);
}
