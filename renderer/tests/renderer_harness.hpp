// A renderer state on fake console RAM with the records it writes into: a
// workload queue, the configurations and the interpreter, without a GPU.
#pragma once

#include <lantern/config/lantern_configuration.hpp>
#include <lantern/frames/lantern_workload.hpp>
#include <lantern/interpreter/lantern_interpreter.hpp>
#include <lantern/rdp/lantern_rdp.hpp>
#include <lantern/rsp/lantern_rsp.hpp>
#include <lantern/state/lantern_state.hpp>
#include <lantern/textures/lantern_texture_cache.hpp>

#include <velmor_test/console_ram.hpp>

#include <cstdint>
#include <initializer_list>

namespace lantern_test {

inline void noInterrupts() {}

struct RendererHarness {
    static constexpr size_t ramSize = 8 * 1024 * 1024;

    velmor_test::ConsoleRam ram{ramSize};
    uint32_t miInterrupts = 0;
    Lantern::WorkloadQueue workloadQueue;
    Lantern::UserConfiguration userConfig;
    Lantern::EmulatorConfiguration emulatorConfig;
    Lantern::EnhancementConfiguration enhancementConfig;
    Lantern::TextureCache textureCache;
    Lantern::Interpreter interpreter;
    Lantern::State state{ram.rdram(), ramSize, &miInterrupts, &noInterrupts};

    RendererHarness() {
        Lantern::State::External& ext = state.ext;
        ext.interpreter = &interpreter;
        ext.workloadQueue = &workloadQueue;
        ext.userConfig = &userConfig;
        ext.emulatorConfig = &emulatorConfig;
        ext.enhancementConfig = &enhancementConfig;
        ext.textureCache = &textureCache;
        interpreter.setup(&state);
        state.rdp->setGBI();
    }

    Lantern::RSP& rsp() { return *state.rsp; }
    Lantern::RDP& rdp() { return *state.rdp; }
    Lantern::Workload& workload() { return state.currentWorkload(); }
    Lantern::DrawData& drawData() { return workload().drawData; }

    Lantern::DisplayList* at(uint32_t address) { return reinterpret_cast<Lantern::DisplayList*>(ram.rdram() + address); }

    // The renderer addresses console memory physically, from 0; the console
    // view takes addresses of the cached segment.
    static constexpr uint32_t cached(uint32_t physical) { return 0x80000000u | physical; }
    void writeWord(uint32_t physical, uint32_t value) { ram.write_word(cached(physical), value); }
    void writeHalf(uint32_t physical, uint16_t value) { ram.write_half(cached(physical), value); }
    void writeByte(uint32_t physical, uint8_t value) { ram.write_byte(cached(physical), value); }

    // Commands are 64-bit words in console memory: w0 at the lower address.
    void writeCommands(uint32_t address, std::initializer_list<Lantern::DisplayList> commands) {
        for (const Lantern::DisplayList& command : commands) {
            writeWord(address, command.w0);
            writeWord(address + 4, command.w1);
            address += 8;
        }
    }
};

} // namespace lantern_test
