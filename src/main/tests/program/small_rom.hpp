// A small made-up cartridge image that the Windows tests' program accepts as
// the game: the big-endian start word and the game's header name, then
// bytes of a fixed pattern. It is stored and counts as the player's ROM (the
// launcher's rows, the builder), though it plays nothing. The Linux side of
// those tests writes the same image.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace quarn_test {

inline std::vector<uint8_t> make_small_rom() {
    std::vector<uint8_t> rom(0x10000);
    const uint8_t start_word[] = {0x80, 0x37, 0x12, 0x40};
    std::memcpy(rom.data(), start_word, sizeof start_word);
    const char header_name[] = "quarn2k";
    std::memcpy(rom.data() + 0x20, header_name, sizeof header_name - 1);
    for (size_t i = 0x40; i < rom.size(); i++)
        rom[i] = static_cast<uint8_t>(i * 7 + 3);
    return rom;
}

} // namespace quarn_test
