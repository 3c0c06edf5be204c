// Reading the game's files from the ROM image the runtime serves now, added
// files included once they are committed.
#include "toc.hpp"

#include <content/game_files.hpp>

#include <dideve/rom.hpp>

namespace quarn {

uint32_t fs_asset_id(int index) { return static_cast<uint32_t>(index + 1) | 0x0A000000u; }

int fs_rom_index(const std::string& name) {
    const std::span<const uint8_t> rom = dideve::get_rom();
    const std::optional<toc::Toc> table = toc::read_toc(rom);
    return table ? toc::find(rom, *table, name) : -1;
}

// An index the table does not hold reads as no file, whoever asked for it.
std::optional<std::vector<uint8_t>> rom_file_at(int index) {
    const std::span<const uint8_t> rom = dideve::get_rom();
    const std::optional<toc::Toc> table = toc::read_toc(rom);
    if (!table || index < 0)
        return std::nullopt;
    return toc::read_file(rom, *table, static_cast<uint32_t>(index));
}

std::optional<std::vector<uint8_t>> rom_file(const std::string& name) {
    const int index = fs_rom_index(name);
    return index < 0 ? std::nullopt : rom_file_at(index);
}

} // namespace quarn
