// The synthetic image with the game's team tables, and reading its bytes
// back by the layout the game gives them.
#pragma once

#include <velmor_test/game_data_rom.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace content_test {

namespace rom_data = velmor_test::game_data;

inline std::vector<uint8_t> team_rom() {
    std::vector<uint8_t> rom(0x130000, 0);
    rom_data::put_team_tables(rom);
    return rom;
}

struct RomBytes {
    const std::vector<uint8_t>& rom;

    uint8_t at(std::size_t offset) const { return offset < rom.size() ? rom[offset] : 0; }
    uint16_t half(std::size_t offset) const { return static_cast<uint16_t>(at(offset) << 8 | at(offset + 1)); }
    uint32_t word(std::size_t offset) const { return static_cast<uint32_t>(half(offset)) << 16 | half(offset + 2); }
    template <std::size_t N>
    std::array<uint8_t, N> bytes(std::size_t offset) const {
        std::array<uint8_t, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = at(offset + i);
        return out;
    }
};

// Where team i's entry of a table begins in the image.
inline std::size_t slot_of(const rom_data::TeamTable& table, int i) {
    return table.rom + table.slot_bytes * static_cast<std::size_t>(i);
}

} // namespace content_test
