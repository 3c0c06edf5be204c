// Synthetic cartridge images for tests: a header the runtime recognises, a
// name at the header's name field, and deterministic filler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velmor_test {

// A big-endian (.z64) image of `size` bytes.
inline std::vector<uint8_t> make_synthetic_rom(std::size_t size, const std::string& header_name = "quarn2k",
                                               uint32_t seed = 1) {
    std::vector<uint8_t> rom(size);
    uint32_t state = seed;
    for (uint8_t& byte : rom) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    const uint8_t magic[4] = {0x80, 0x37, 0x12, 0x40};
    for (std::size_t i = 0; i < 4 && i < size; i++) {
        rom[i] = magic[i];
    }
    for (std::size_t i = 0; i < header_name.size() && 0x20 + i < size; i++) {
        rom[0x20 + i] = static_cast<uint8_t>(header_name[i]);
    }
    return rom;
}

// The same image as a 16-bit byte-swapped (.v64) dump.
inline std::vector<uint8_t> to_byte_swapped(std::vector<uint8_t> rom) {
    for (std::size_t i = 0; i + 1 < rom.size(); i += 2) {
        std::swap(rom[i], rom[i + 1]);
    }
    return rom;
}

// The same image as a little-endian 32-bit (.n64) dump.
inline std::vector<uint8_t> to_little_endian(std::vector<uint8_t> rom) {
    for (std::size_t i = 0; i + 3 < rom.size(); i += 4) {
        std::swap(rom[i], rom[i + 3]);
        std::swap(rom[i + 1], rom[i + 2]);
    }
    return rom;
}

} // namespace velmor_test
