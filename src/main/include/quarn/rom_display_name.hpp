// The name of a stored ROM image: the retail cartridge or a known fan-made
// edition, told apart by the hash of the whole image.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quarn {

struct KnownRomImage {
    // XXH3-64, seed 0, of the whole image in big-endian order.
    uint64_t hash;
    const char* name;
};

// The product's table: the retail image first, then the editions.
std::span<const KnownRomImage> known_rom_images();

std::string rom_display_name(std::span<const uint8_t> rom);
std::string rom_display_name(std::span<const uint8_t> rom, std::span<const KnownRomImage> table);
std::string stored_rom_display_name();

} // namespace quarn
