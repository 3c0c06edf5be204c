#include "small_rom.hpp"

#include <quarn/game_entry.hpp>

#include <xxhash.h>

// The Windows tests' program accepts the small made-up image in place of the
// retail one.
uint64_t quarn::expected_rom_hash() {
    static const uint64_t hash = [] {
        const std::vector<uint8_t> rom = quarn_test::make_small_rom();
        return XXH3_64bits(rom.data(), rom.size());
    }();
    return hash;
}
