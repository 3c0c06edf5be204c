/*
 * Accepts a ROM by the entry's own matcher if set, otherwise by XXH3 hash.
 */
#include <dideve/rom.hpp>

#include <xxhash.h>

bool dideve::check_rom(const GameEntry& entry, std::span<const uint8_t> rom) {
    if (entry.rom_matcher != nullptr) {
        return entry.rom_matcher(rom);
    }
    return XXH3_64bits(rom.data(), rom.size()) == entry.expected_hash;
}
