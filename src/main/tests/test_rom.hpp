// A made-up cartridge image that the test builds accept as the game: a
// big-endian header with the game's header name, deterministic content up
// to the boot segment, and a boot segment that is all zero but for the image
// data the game's engine reads and never writes.
#pragma once

#include <boot/functions.hpp>
#include <boot/names.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quarn_test {

// Where a word of the boot segment's image lies in the ROM.
constexpr std::size_t boot_image_offset(uint32_t address) { return boot::section_rom + (address - boot::section_ram); }

inline std::vector<uint8_t> make_test_rom(uint8_t fill = 0, const char* header_name = "quarn2k") {
    std::vector<uint8_t> rom(boot::section_rom + boot::section_size, 0);
    const uint8_t magic[4] = {0x80, 0x37, 0x12, 0x40};
    for (int i = 0; i < 4; i++) {
        rom[i] = magic[i];
    }
    for (int i = 0; header_name[i] != '\0'; i++) {
        rom[0x20 + i] = static_cast<uint8_t>(header_name[i]);
    }
    for (std::size_t i = 0x40; i < boot::section_rom; i++) {
        rom[i] = static_cast<uint8_t>(i * 7 + fill);
    }
    // Sixty retraces a second, as an NTSC console has them, and a logic
    // frame of two of them.
    const std::pair<uint32_t, uint32_t> words[] = {{boot::retrace_rate, 60}, {boot::ticks_per_frame, 2}};
    for (const auto& [address, value] : words) {
        for (std::size_t i = 0; i < 4; i++) {
            rom[boot_image_offset(address) + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
        }
    }
    return rom;
}

} // namespace quarn_test
