// The 2026 season engine on a 32-team cartridge: an image of console code
// whose header the export fills from the active season (divisions and
// schedule) and appends; the boot loader copies it into RAM and starts it.
#pragma once

#include "cart_teams32.hpp"

#include <content/season_data.hpp>
#include <divederirid/context.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarn::cart {

inline constexpr std::size_t season_engine_size = 39832;
// The lean engine takes the 40 KB of the main heap below the team tables'
// block; with the Expansion Pak the engine starts where the game's 4 MB end
// (boot::expansion_memory).
inline constexpr uint32_t lean_engine_address = table_block_address - 0xA000;

struct SeasonEngine {
    std::span<const uint8_t> image; // empty: no engine to install
    uint32_t load_address = 0;
};

// The engine for the lean cartridge (in the RAM freed from the game's
// heap) or for one with the Expansion Pak. This build carries no engine
// image, so cartridges play the game's own Season.
SeasonEngine season_engine(bool lean);

// The engine with its header filled, or nothing when the season cannot be
// told to it: no season, not 32 franchises, fewer than 18 weeks, or a name
// that is no franchise.
std::optional<std::vector<uint8_t>> engine_with_season(std::span<const uint8_t> engine, const SeasonData* season,
                                                       const std::vector<std::string>& franchises);

// Appends the filled engine and fills the boot loader's second load block;
// false (and the image unchanged) when no engine goes in.
bool install_cart_season(std::vector<uint8_t>& image, const SeasonEngine& engine, const SeasonData* season,
                         const std::vector<std::string>& franchises);

} // namespace quarn::cart
