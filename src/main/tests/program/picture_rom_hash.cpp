#include "../picture_rom.hpp"

#include <quarn/game_entry.hpp>

#include <xxhash.h>

// The picture test's program accepts the picture test's cartridge image.
uint64_t quarn::expected_rom_hash() {
    static const uint64_t hash = [] {
        const std::vector<uint8_t> rom = quarn_test::picture::make_picture_rom();
        return XXH3_64bits(rom.data(), rom.size());
    }();
    return hash;
}
