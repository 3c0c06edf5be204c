// A made-up cartridge image that the test builds accept as the game: a
// big-endian header with the game's header name, deterministic content up
// to the boot segment, a boot segment that is all zero but for the image
// data the game's engine and audio thread read and never write, the teams'
// tables in the main segment and the front-end overlays (with the teams'
// names), and the small game of the cartridge's own that the whole program
// can play, with its file system.
#pragma once

#include <boot/audio_names.hpp>
#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <velmor_test/audio_task.hpp>
#include <velmor_test/game_data_rom.hpp>
#include <velmor_test/game_fixture.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quarn_test {

// Where a word of the boot segment's image lies in the ROM.
constexpr std::size_t boot_image_offset(uint32_t address) { return boot::section_rom + (address - boot::section_ram); }

// Where the image keeps the audio manager's default scheduler routine table.
constexpr uint32_t audio_routine_table = 0x8002B390;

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
        {0x1E60, 0x3C050005}, {0x1E64, 0x34A53C00}, {0x20A8, 0x0C00129E}, {0xE8054, 0x00168400},
        {0xE8888, 0x27D3FFFF}, {0x333A0, 0x28820009}, {0xE8934, 0x2673FFFF}, {0xE895C, 0x27D30001},
        {0xE8A1C, 0xC6E20000}, {0xE89E4, 0x2A31001F}, {0xE3A44, 0x90420000}, {0xE3A48, 0x3C01802E},
        {0xE6AC0, 0x0C092BA9}, {0x331F0, 0x3C108034}, {0x331F4, 0x2610801C}, {0xE8170, 0x0C09CF33},
    };
    for (const auto& [offset, word] : words)
        velmor_test::game_data::put32(rom, offset, word);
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
    // What the audio thread reads of the image. Zeros there stop a console
    // as they stop the program: a table address of 0 faults, a time scale of
    // 0 never moves the player's next call past the frame, an empty preset
    // list leaves a delay line of no length for the effect to write over
    // the records after it, and an empty dispatch table fails the task.
    // The thread reaches the scheduler through the table the image's word
    // names: install, retrace wait and task run.
    put_boot_image(rom, boot::audio_sched_table, audio_routine_table, 4);
    put_boot_image(rom, audio_routine_table, 0x8000AF3C, 4);
    put_boot_image(rom, audio_routine_table + 4, 0x8000AFA0, 4);
    put_boot_image(rom, audio_routine_table + 8, 0x8000B000, 4);
    // The synthesizer turns microseconds into samples as rate x 1e-6,
    // rounded to the nearest sample.
    for (const uint32_t scale : {boot::time_scale, boot::time_scale_rounded}) {
        put_boot_image(rom, scale, std::bit_cast<uint64_t>(1e-6), 8);
    }
    for (const uint32_t offset : {boot::time_offset, boot::time_offset_rounded}) {
        put_boot_image(rom, offset, std::bit_cast<uint64_t>(0.5), 8);
    }
    // The synthesizer's effect starts with one plain delay section, the
    // only preset, which sizes the delay line: 4000 samples, the tap 2000
    // samples behind, fed back at half and mixed out at full gain.
    const uint32_t effect_table[] = {1, 4000, 0, 2000, 0x4000, 0, 0x7FFF, 0, 0, 0};
    for (uint32_t i = 0; i < std::size(effect_table); i++) {
        put_boot_image(rom, boot::effect_start_table + 4 * i, effect_table[i], 4);
    }
    put_boot_image(rom, boot::effect_preset_list, boot::effect_start_table, 4);
    // The audio microcode's data segment opens with its dispatch table.
    for (uint32_t k = 0; k < std::size(audio_test::dispatch_table); k++) {
        put_boot_image(rom, boot::audio_microcode_data + 2 * k, audio_test::dispatch_table[k], 2);
    }
    velmor_test::game_data::put_team_tables(rom);
    velmor_test::game_data::put_team_names(rom);
    put_cart_code_words(rom);
    velmor_test::fixture::put_game(rom);
    return rom;
}

} // namespace quarn_test
