// A made-up cartridge image that the test builds accept as the game: a
// big-endian header with the game's header name and deterministic content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarn_test {

inline std::vector<uint8_t> make_test_rom(uint8_t fill = 0, const char* header_name = "quarn2k") {
    std::vector<uint8_t> rom(0x1000, 0);
    const uint8_t magic[4] = {0x80, 0x37, 0x12, 0x40};
    for (int i = 0; i < 4; i++) {
        rom[i] = magic[i];
    }
    for (int i = 0; header_name[i] != '\0'; i++) {
        rom[0x20 + i] = static_cast<uint8_t>(header_name[i]);
    }
    for (std::size_t i = 0x40; i < rom.size(); i++) {
        rom[i] = static_cast<uint8_t>(i * 7 + fill);
    }
    return rom;
}

} // namespace quarn_test
