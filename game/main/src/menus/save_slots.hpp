// The save slots of the game's pak file: four for the tournament, four for
// the season, each mode's header, and the screen's list of them.
#pragma once

#include <cstdint>

#include <main_segment/menu_names.hpp>
#include <utility>

namespace main_segment::save_slots {

inline constexpr uint32_t slot_count = 4;
inline constexpr uint32_t tournament_slot_size = 0x238;
inline constexpr uint32_t season_slot_size = 0x774;
inline constexpr uint32_t header_size = 8;

// Play modes as the game mode's rule record gives them.
inline constexpr uint32_t tournament_mode = 2;
inline constexpr uint32_t season_mode = 3;

// A season slot: the player's team (0xFF when empty) and the week.
inline constexpr uint32_t season_team = 0;
inline constexpr uint32_t season_week = 1;
inline constexpr uint8_t empty_season = 0xFF;
// The last week a season slot can hold: the season over (21), or 22 in the
// Advanced season.
inline constexpr uint32_t last_week = 21;
inline constexpr uint32_t advanced_last_week = 22;
// Team bytes of a season slot, each a team or 0xFF: the seven season highs'
// teams, and the playoff seeds and brackets.
inline constexpr std::pair<uint32_t, uint32_t> season_team_bytes[] = {{0x376, 7}, {0x758, 26}};

} // namespace main_segment::save_slots
