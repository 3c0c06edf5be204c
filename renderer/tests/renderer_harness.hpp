// An offline renderer on fake console RAM, with helpers that lay commands
// and data into that memory by physical address.
#pragma once

#include "offline_renderer.hpp"

#include <velmor_test/console_ram.hpp>

#include <vector_math/vector_math.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace lantern_test {

struct ConsoleMemory {
    static constexpr size_t ramSize = 8 * 1024 * 1024;
    velmor_test::ConsoleRam ram{ramSize};
};

struct RendererHarness : ConsoleMemory, OfflineRenderer {
    RendererHarness() : OfflineRenderer(ram.rdram(), ramSize) {}

    Lantern::DisplayList* at(uint32_t address) {
        return reinterpret_cast<Lantern::DisplayList*>(ram.rdram() + address);
    }

    // The renderer addresses console memory physically, from 0; the console
    // view takes addresses of the cached segment.
    static constexpr uint32_t cached(uint32_t physical) { return 0x80000000u | physical; }
    void writeWord(uint32_t physical, uint32_t value) { ram.write_word(cached(physical), value); }
    void writeHalf(uint32_t physical, uint16_t value) { ram.write_half(cached(physical), value); }
    void writeByte(uint32_t physical, uint8_t value) { ram.write_byte(cached(physical), value); }

    // The console's s15.16 layout: sixteen integer halves, then sixteen
    // fraction halves, each at its console halfword offset.
    void writeFixedMatrix(uint32_t address, const hlslpp::float4x4& m) {
        for (uint32_t i = 0; i < 4; i++) {
            for (uint32_t j = 0; j < 4; j++) {
                const uint32_t fixed = uint32_t(int32_t(std::lround(m[i][j] * 65536.0f)));
                writeHalf(address + 2 * (4 * i + j), uint16_t(fixed >> 16));
                writeHalf(address + 32 + 2 * (4 * i + j), uint16_t(fixed));
            }
        }
    }

    void writeFloatMatrix(uint32_t address, const hlslpp::float4x4& m) {
        for (uint32_t k = 0; k < 16; k++) {
            writeWord(address + 4 * k, std::bit_cast<uint32_t>(m.data()[k]));
        }
    }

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
