/*
 * Names a ROM image by hashing its bytes and looking for that hash among the known images, with an
 * empty string as the answer for an empty or unknown image.
 */
#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/rom_display_name.hpp>

#include <dideve/config_path.hpp>
#include <dideve/rom.hpp>

#include <xxhash.h>

#include <array>

// The editions' hashes come with their images; until the product's data
// carries them, only the retail row can match.
std::span<const quarn::KnownRomImage> quarn::known_rom_images() {
    // Static, so the span handed out stays valid after the return.
    static const std::array<KnownRomImage, 1> table = {{
        {expected_rom_hash(), "Ostrel Quarn 2000 (USA v1.1)"},
    }};
    return table;
}

std::string quarn::rom_display_name(std::span<const uint8_t> rom, std::span<const KnownRomImage> table) {
    if (rom.empty()) {
        return {};
    }
    // Covers every byte, so a changed image finds no row. The table's hashes must come from this
    // same function.
    const uint64_t hash = XXH3_64bits(rom.data(), rom.size());
    for (const KnownRomImage& image : table) {
        if (image.hash == hash) {
            return image.name;
        }
    }
    return {};
}

std::string quarn::rom_display_name(std::span<const uint8_t> rom) { return rom_display_name(rom, known_rom_images()); }

std::string quarn::stored_rom_display_name() {
    const std::vector<uint8_t> rom = dideve::read_file(dideve::get_config_path() / (std::string(game_id) + ".z64"));
    return rom_display_name(rom);
}
