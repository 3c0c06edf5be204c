// Console memory for the renderer benchmarks, with the writers their frames
// are laid out with.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

// Console memory holds host-order words; halves sit at offset ^ 2.
struct ConsoleMemory {
    std::vector<uint8_t> bytes;

    explicit ConsoleMemory(size_t size) : bytes(size, 0) {}

    void word(uint32_t address, uint32_t value) { std::memcpy(&bytes[address], &value, 4); }
    void half(uint32_t address, uint16_t value) { std::memcpy(&bytes[address ^ 2], &value, 2); }
    void fixedMatrix(uint32_t address, const float (&m)[16]) {
        for (uint32_t k = 0; k < 16; k++) {
            const uint32_t fixed = uint32_t(int32_t(std::lround(m[k] * 65536.0f)));
            half(address + 2 * k, uint16_t(fixed >> 16));
            half(address + 32 + 2 * k, uint16_t(fixed));
        }
    }
};

} // namespace bench
