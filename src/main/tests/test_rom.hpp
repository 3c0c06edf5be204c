// A made-up cartridge image that the test builds accept as the game: a
// big-endian header with the game's header name, deterministic content up
// to the boot segment, a boot segment that is all zero but for the image
// data the game's engine and audio thread read and never write, the teams'
// tables in the main segment and the front-end overlays (with the teams'
// names), and the small game of the cartridge's own that the whole program
// can play, with its file system.
#pragma once

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <velmor_test/game_data_rom.hpp>
#include <velmor_test/game_fixture.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quarn_test {

// Where a word of the boot segment's image lies in the ROM.
constexpr std::size_t boot_image_offset(uint32_t address) { return boot::section_rom + (address - boot::section_ram); }

// Stores `size` bytes of `value` big-endian at a console address of the boot
// segment's image.
inline void put_boot_image(std::vector<uint8_t>& rom, uint32_t address, uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; i++) {
        rom[boot_image_offset(address) + i] = static_cast<uint8_t>(value >> (8 * (size - 1 - i)));
    }
}

// The words of the retail code that an export's 32-team changes and its
// uniform picker check, and one instruction pair of the main segment that
// reaches the team table (+0x10), so that an export from the running game
// carries its 32nd team and the picker.
// The program runs translated code and never these words.
inline void put_cart_code_words(std::vector<uint8_t>& rom) {
    const std::pair<std::size_t, uint32_t> words[] = {
        {0x1E60, 0x3C050005},  {0x1E64, 0x34A53C00},  {0x20A8, 0x0C00129E},  {0xE8054, 0x00168400},
        {0xE8888, 0x27D3FFFF}, {0x333A0, 0x28820009}, {0xE8934, 0x2673FFFF}, {0xE895C, 0x27D30001},
        {0xE8A1C, 0xC6E20000}, {0xE89E4, 0x2A31001F}, {0xE3A44, 0x90420000}, {0xE3A48, 0x3C01802E},
        {0xE6AC0, 0x0C092BA9}, {0x331F0, 0x3C108034}, {0x331F4, 0x2610801C}, {0xE8170, 0x0C09CF33},
    };
    for (const auto& [offset, word] : words)
        velmor_test::game_data::put32(rom, offset, word);
}

// The number of files in the cartridge's file system.
inline uint32_t test_rom_file_count(const std::vector<uint8_t>& rom) {
    const std::size_t at = velmor_test::game_data::file_system + 12;
    return static_cast<uint32_t>(rom[at] << 24 | rom[at + 1] << 16 | rom[at + 2] << 8 | rom[at + 3]);
}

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
    put_boot_image(rom, boot::tick_rate, 60, 4);
    put_boot_image(rom, boot::ticks_per_frame, 2, 4);
    velmor_test::game_data::put_team_tables(rom);
    velmor_test::game_data::put_team_names(rom);
    put_cart_code_words(rom);
    velmor_test::fixture::put_game(rom);
    return rom;
}

} // namespace quarn_test
