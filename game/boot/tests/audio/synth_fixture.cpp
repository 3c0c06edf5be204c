/*
 * Builds the synthesizer in emulated console RAM and calls its routines directly, without console
 * threads. The constructor plants the audio data, and build then sets up the heap, obtains the
 * sample DMA routine and hands both to the synthesizer through a config record. Voice lookups and
 * allocations read what build left in RAM, so build has to run first.
 */
#include "synth_fixture.hpp"

#include "audio_data.hpp"
#include "command_reference.hpp"

#include <boot/audio_names.hpp>
#include <boot/functions.hpp>

#include <velmor_test/registers.hpp>

namespace game_audio_test {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

std::vector<Command> read_commands(uint8_t* rdram, uint32_t begin, uint32_t end) {
    std::vector<Command> commands;
    // The end is exclusive and each command takes two words: 0x80620000 to 0x80620010 gives two
    // commands, equal bounds none.
    for (uint32_t at = begin; at < end; at += 8)
        commands.push_back({word(rdram, at), word(rdram, at + 4)});
    return commands;
}

SynthFixture::SynthFixture(std::vector<dideve_func_t*> test_functions) : console_(std::move(test_functions)) {
    plant_audio_data(rdram());
}

uint32_t SynthFixture::call_with_stack(dideve_func_t* function, std::initializer_list<uint32_t> arguments,
                                       std::initializer_list<uint32_t> stack_words) {
    dideve_context ctx = velmor_test::make_call_context(arguments, boot_test::test_stack_top - 0x40);
    // In the MIPS calling convention the 16 bytes at the stack pointer are reserved for the four
    // register arguments, so the fifth argument starts here; the 0x40 bytes set aside leave room
    // for twelve words.
    uint32_t at = static_cast<uint32_t>(ctx.r29) + 16;
    for (const uint32_t value : stack_words) {
        word(rdram(), at) = value;
        at += 4;
    }
    function(rdram(), &ctx);
    return static_cast<uint32_t>(ctx.r2);
}

void SynthFixture::build(uint32_t voices, uint32_t events, bool effect_unit) {
    uint8_t* ram = rdram();
    call(func_8000B3A0, {heap_base, heap_size});
    const uint32_t dma_new = call(func_8000AAD0, {4, 2048});
    word(ram, boot::audio_control_flags) = 1;
    const uint32_t c = synth_config_address;
    word(ram, c + 0x00) = voices;
    word(ram, c + 0x04) = voices;
    word(ram, c + 0x08) = events;
    word(ram, c + 0x10) = dma_new;
    word(ram, c + 0x14) = boot::audio_heap;
    word(ram, c + 0x18) = output_rate;
    byte(ram, c + 0x1C) = effect_unit ? 6 : 0;
    word(ram, c + 0x20) = boot::effect_start_table;
    for (const uint32_t pointer : {boot::synth_globals_word, boot::synth_driver_word, boot::synth_driver_copy})
        word(ram, pointer) = boot::synth_globals;
    call(func_8000A2E8, {c});
}

uint32_t SynthFixture::driver() const { return boot::synth_globals; }

// Follows the driver to its bus and then to an array of 4-byte pointers; index must be below the
// voice count given to build.
uint32_t SynthFixture::physical_voice(uint32_t index) const {
    const uint32_t bus = word(rdram(), driver() + 0x34);
    return word(rdram(), word(rdram(), bus + 0x1C) + 4 * index);
}

// Returns the client record even when no physical voice was granted; its word at 0x08 is then
// zero. Indices stay below 128, where the 0x20-byte voice records would run into the configs at
// 0x1000.
uint32_t SynthFixture::allocate_voice(uint32_t index, int16_t priority, bool unity) {
    const uint32_t voice = records_address + 0x20 * index;
    const uint32_t config = records_address + 0x1000 + 8 * index;
    half(rdram(), config) = static_cast<uint16_t>(priority);
    half(rdram(), config + 2) = 0;
    byte(rdram(), config + 4) = unity ? 1 : 0;
    call(func_8000D990, {voice, config});
    return voice;
}

} // namespace game_audio_test
